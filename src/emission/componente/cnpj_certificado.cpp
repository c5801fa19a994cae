#include "emission/componente/cnpj_certificado.h"

#include <openssl/asn1.h>
#include <openssl/objects.h>
#include <openssl/x509v3.h>

#include <memory>

namespace zel {

namespace {

// OID of the CNPJ in an ICP-Brasil legal-entity certificate.
constexpr const char* kOidCnpj = "2.16.76.1.3.3";

bool Separador(char c) {
    return c == '.' || c == '/' || c == '-' || c == ' ';
}

// 14 digits, possibly with separators between them; "" otherwise.
std::string CatorzeDigitos(std::string_view texto) {
    std::string digitos;
    for (char c : texto) {
        if (c >= '0' && c <= '9') {
            digitos += c;
            if (digitos.size() > 14) return {};
        } else if (!Separador(c)) {
            return {};
        }
    }
    return digitos.size() == 14 ? digitos : std::string();
}

struct LiberaNomes {
    void operator()(GENERAL_NAMES* n) const { GENERAL_NAMES_free(n); }
};
struct LiberaObjeto {
    void operator()(ASN1_OBJECT* o) const { ASN1_OBJECT_free(o); }
};

}  // namespace

std::string CnpjDoNomeComum(std::string_view nomeComum) {
    const auto dois = nomeComum.rfind(':');
    if (dois == std::string_view::npos) return {};
    return CatorzeDigitos(nomeComum.substr(dois + 1));
}

std::string CnpjDoNomeAlternativo(const X509* certificado) {
    if (!certificado) return {};
    std::unique_ptr<GENERAL_NAMES, LiberaNomes> nomes(static_cast<GENERAL_NAMES*>(
        X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr)));
    if (!nomes) return {};
    const std::unique_ptr<ASN1_OBJECT, LiberaObjeto> oid(OBJ_txt2obj(kOidCnpj, 1));
    if (!oid) return {};
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME* nome = sk_GENERAL_NAME_value(nomes.get(), i);
        if (!nome || nome->type != GEN_OTHERNAME || !nome->d.otherName) continue;
        const OTHERNAME* outro = nome->d.otherName;
        if (!outro->type_id || OBJ_cmp(outro->type_id, oid.get()) != 0 || !outro->value) continue;
        // ICP-Brasil writes it as an OCTET STRING; some issuers use a text type.
        switch (outro->value->type) {
            case V_ASN1_OCTET_STRING:
            case V_ASN1_PRINTABLESTRING:
            case V_ASN1_UTF8STRING:
            case V_ASN1_IA5STRING:
            case V_ASN1_VISIBLESTRING:
                break;
            default:
                continue;
        }
        const ASN1_STRING* s = outro->value->value.asn1_string;
        if (!s || ASN1_STRING_length(s) < 0) continue;
        const std::string_view texto(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                     static_cast<std::size_t>(ASN1_STRING_length(s)));
        const std::string cnpj = CatorzeDigitos(texto);
        if (!cnpj.empty()) return cnpj;
    }
    return {};
}

std::string CnpjDoCertificadoX509(const X509* certificado) {
    if (!certificado) return {};
    if (std::string cnpj = CnpjDoNomeAlternativo(certificado); !cnpj.empty()) return cnpj;
    const X509_NAME* sujeito = X509_get_subject_name(certificado);
    if (!sujeito) return {};
    const int primeiro = X509_NAME_get_index_by_NID(sujeito, NID_commonName, -1);
    if (primeiro < 0) return {};
    const ASN1_STRING* cn = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeito, primeiro));
    unsigned char* utf8 = nullptr;
    const int n = cn ? ASN1_STRING_to_UTF8(&utf8, cn) : -1;
    if (n < 0) return {};
    const std::string texto(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(n));
    OPENSSL_free(utf8);
    return CnpjDoNomeComum(texto);
}

}  // namespace zel
