// The component's sign road: for every input the fast reader accepts, the
// fast road and the libxml2 road give the same code, message, detail and
// bytes (and the same QR code and DigestValue); neither road throws, and
// whatever is signed reads back as XML.
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "achado.h"
#include "emission/componente/assinador.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"

namespace {

using namespace zel;
using namespace zel::componente;

// A throw-away signer made in memory once: a 1024-bit key keeps each
// signature cheap, and the component takes any RSA key.
CertificadoA1 NovoCertificado() {
    EVP_PKEY* chave = EVP_RSA_gen(1024);
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_set_pubkey(x, chave);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("FUZZ"), -1, -1, 0);
    X509_set_issuer_name(x, X509_get_subject_name(x));
    X509_sign(x, chave, EVP_sha256());
    char senha[] = "fuzz";
    PKCS12* p12 = PKCS12_create(senha, nullptr, chave, x, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    const int n = i2d_PKCS12(p12, &der);
    CertificadoA1 a1{std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n)),
                     senha};
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(x);
    EVP_PKEY_free(chave);
    return a1;
}

void LidoDeVolta(const std::string& xml) {
    try {
        (void)LerDocumento(xml);
    } catch (const FalhaComponente& f) {
        ZEL_ACHADO_SE(true, "saída assinada ilegível: %s", f.Detalhe().c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const CertificadoA1 a1 = NovoCertificado();
    static CacheCertificados cache;
    static const ParametrosQrCode qr{"000001", "0123456789ABCDEF0123456789ABCDEF0123", "100",
                                     "https://nfce.exemplo.gov.br/consulta"};
    if (tamanho == 0) return 0;
    // The first byte picks the operation; the rest is the document.
    const bool comQr = (dados[0] & 1) != 0;
    const std::string_view xml(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    if (comQr) {
        const auto rapido = AssinarXmlQrCodePor(Caminho::kRapido, xml, a1, qr, cache);
        const auto libxml2 = AssinarXmlQrCodePor(Caminho::kLibxml2, xml, a1, qr, cache);
        ZEL_ACHADO_SE(!libxml2, "a via libxml2 não decidiu");
        if (libxml2->codigo == kAssinadoComSucesso) LidoDeVolta(libxml2->xml);
        if (!rapido) return 0;
        ZEL_ACHADO_SE(rapido->codigo != libxml2->codigo, "códigos %d e %d", rapido->codigo,
                      libxml2->codigo);
        ZEL_ACHADO_SE(rapido->mensagem != libxml2->mensagem || rapido->detalhe != libxml2->detalhe,
                      "mensagens diferentes: %s | %s", rapido->detalhe.c_str(),
                      libxml2->detalhe.c_str());
        ZEL_ACHADO_SE(rapido->xml != libxml2->xml || rapido->qrCode != libxml2->qrCode ||
                          rapido->digestValue != libxml2->digestValue,
                      "bytes diferentes");
    } else {
        const auto rapido = AssinarXmlPor(Caminho::kRapido, xml, "infNFe", a1, cache);
        const auto libxml2 = AssinarXmlPor(Caminho::kLibxml2, xml, "infNFe", a1, cache);
        ZEL_ACHADO_SE(!libxml2, "a via libxml2 não decidiu");
        if (libxml2->codigo == kAssinadoComSucesso) LidoDeVolta(libxml2->xml);
        if (!rapido) return 0;
        ZEL_ACHADO_SE(rapido->codigo != libxml2->codigo, "códigos %d e %d", rapido->codigo,
                      libxml2->codigo);
        ZEL_ACHADO_SE(rapido->mensagem != libxml2->mensagem || rapido->detalhe != libxml2->detalhe,
                      "mensagens diferentes: %s | %s", rapido->detalhe.c_str(),
                      libxml2->detalhe.c_str());
        ZEL_ACHADO_SE(rapido->xml != libxml2->xml, "bytes diferentes");
    }
    return 0;
}
