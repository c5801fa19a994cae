#include "emission/componente/qrcode.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "emission/componente/assinatura.h"
#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "emission/componente/provedores.h"
#include "framework/core/hex.h"
#include "framework/util/chave_acesso.h"

namespace zel::componente {

namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

bool Digitos(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The layout's decimal form for vNF and vICMS:
// 0 | 0.dd | [1-9][0-9]{0,12}(.dd)?
bool ValorDoLeiaute(std::string_view v) {
    if (v == "0") return true;
    const auto ponto = v.find('.');
    const std::string_view inteira = v.substr(0, ponto);
    if (ponto != std::string_view::npos) {
        const std::string_view decimais = v.substr(ponto + 1);
        if (decimais.size() != 2 || !Digitos(decimais)) return false;
        if (inteira == "0") return true;
    }
    return Digitos(inteira) && inteira.size() <= 13 && inteira.front() != '0';
}

// cDest: [A-Za-z0-9.:+,-/)(] 5 to 20 characters.
bool DestinatarioDoLeiaute(std::string_view v) {
    if (v.size() < 5 || v.size() > 20) return false;
    return std::all_of(v.begin(), v.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == ':' || (c >= '+' && c <= '/') || c == ')' || c == '(';
    });
}

[[noreturn]] void Invalido(const char* campo) {
    throw FalhaComponente(kDadosQrCodeInvalidos,
                          std::string("montagem do QR-Code: o campo ") + campo +
                              " do infNFe não cabe no padrão do leiaute",
                          std::string("Campo: ") + campo + ".");
}

// The libxml2 tree seen through the lookups LerCamposQrCode expects.
struct ArvoreLibxml2 {
    static const xmlNode* Filho(const xmlNode* pai, std::string_view nome) {
        return componente::Filho(pai, nome);
    }
    static std::string Texto(const xmlNode* no) { return componente::Texto(no); }
    static std::string Id(const xmlNode* no) {
        xmlChar* bruto = xmlGetNoNsProp(no, X("Id"));
        std::string id = bruto ? reinterpret_cast<const char*>(bruto) : "";
        xmlFree(bruto);
        return id;
    }
};

bool UrlDoLeiaute(std::string_view url) {
    const bool esquema = url.starts_with("http://") || url.starts_with("https://") ||
                         url.starts_with("HTTP://") || url.starts_with("HTTPS://");
    if (!esquema) return false;
    const auto depois = url.find("://") + 3;
    // Printable ASCII only; "]]>" would close the CDATA section early.
    const bool imprimivel =
        std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7F; });
    return depois < url.size() && imprimivel && url.find("]]>") == std::string_view::npos;
}

}  // namespace

void ValidarParametrosQrCode(const ParametrosQrCode& p) {
    const bool v300 = p.versao == "300";
    if (p.versao != "100" && p.versao != "200" && !v300)
        throw FalhaComponente(kVersaoQrCodeInvalida);
    // The 3.00 QR code is signed with the certificate: no CSC pair.
    if (!v300) {
        if (p.idCsc.size() != 6 || !Digitos(p.idCsc)) throw FalhaComponente(kIdCscInvalido);
        if (p.csc.empty()) throw FalhaComponente(kCscAusente);
    }
    if (!UrlDoLeiaute(p.url)) throw FalhaComponente(kUrlQrCodeInvalida);
    if (p.versao != "100") {
        // urlChave is plain text of 21 to 85 characters in layout 4.00; the
        // characters XML would escape are refused, so both writers agree.
        const std::string_view u = p.urlChave;
        if (!UrlDoLeiaute(u) || u.size() < 21 || u.size() > 85 ||
            u.find_first_of("<>&\"") != std::string_view::npos)
            throw FalhaComponente(kUrlChaveInvalida);
    }
}

CamposQrCode CamposQrCodeDe(const xmlNode* infNFe) {
    return LerCamposQrCode(ArvoreLibxml2{}, infNFe);
}

namespace {

std::string ChaveDoId(const CamposQrCode& campos) {
    const std::string& id = campos.id;
    const std::string chave = id.starts_with("NFe") ? id.substr(3) : "";
    if (!ChaveCom44Digitos(chave)) Invalido("chNFe");
    return chave;
}

void ConferirAmbiente(const CamposQrCode& campos) {
    if (campos.tpAmb != "1" && campos.tpAmb != "2") Invalido("tpAmb");
}

// The day of dhEmi ("AAAA-MM-DDThh:mm:ssTZD"), two digits from 01 to 31.
std::string DiaDeEmissao(const CamposQrCode& campos) {
    const std::string& d = campos.dhEmi;
    if (d.size() != 25 || d[4] != '-' || d[7] != '-' || d[10] != 'T') Invalido("dhEmi");
    const std::string dia = d.substr(8, 2);
    if (!Digitos(dia) || dia < "01" || dia > "31") Invalido("dhEmi");
    return dia;
}

// Off line is the contingency emission (tpEmis 9), which the key carries too;
// both must agree, as the layout's patterns tie the form to the key.
bool ForaDeLinha(const CamposQrCode& campos, const std::string& chave) {
    if (campos.tpEmis != ParteDaChave(chave, ParteChave::TipoEmissao)) Invalido("tpEmis");
    return campos.tpEmis == "9";
}

std::string Hash(const std::string& texto, const std::string& csc) {
    return BytesParaHex(Sha1(texto + csc), true);
}

std::string TextoQrCode100(const CamposQrCode& campos, std::string_view digestValue,
                           const ParametrosQrCode& p) {
    const std::string chave = ChaveDoId(campos);
    ConferirAmbiente(campos);
    const std::string& dhEmi = campos.dhEmi;
    if (dhEmi.size() != 25) Invalido("dhEmi");
    const std::string& cDest = campos.cDest;
    if (!cDest.empty() && !DestinatarioDoLeiaute(cDest)) Invalido("cDest");
    if (!ValorDoLeiaute(campos.vNF)) Invalido("vNF");
    if (!ValorDoLeiaute(campos.vICMS)) Invalido("vICMS");
    if (digestValue.size() != 28) Invalido("digVal");

    std::string parametros = "chNFe=" + chave + "&nVersao=" + p.versao + "&tpAmb=" + campos.tpAmb;
    if (!cDest.empty()) parametros += "&cDest=" + cDest;
    parametros += "&dhEmi=" + BytesParaHex(dhEmi, false) + "&vNF=" + campos.vNF +
                  "&vICMS=" + campos.vICMS + "&digVal=" + BytesParaHex(digestValue, false) +
                  "&cIdToken=" + p.idCsc;
    std::string texto = p.url + "?" + parametros + "&cHashQRCode=" + Hash(parametros, p.csc);
    if (texto.size() < 100 || texto.size() > 600) Invalido("qrCode (tamanho)");
    return texto;
}

// The CSC id of version 2.00: the six digits without leading zeros ("0" for none).
std::string IdCscSemZeros(const std::string& idCsc) {
    const auto p = idCsc.find_first_not_of('0');
    return p == std::string::npos ? "0" : idCsc.substr(p);
}

std::string TextoQrCode200(const CamposQrCode& campos, std::string_view digestValue,
                           const ParametrosQrCode& p) {
    const std::string chave = ChaveDoId(campos);
    ConferirAmbiente(campos);
    std::string parametros = chave + "|2|" + campos.tpAmb + "|";
    if (ForaDeLinha(campos, chave)) {
        const std::string dia = DiaDeEmissao(campos);
        if (!ValorDoLeiaute(campos.vNF)) Invalido("vNF");
        if (digestValue.size() != 28) Invalido("digVal");
        parametros += dia + "|" + campos.vNF + "|" + BytesParaHex(digestValue, false) + "|";
    }
    parametros += IdCscSemZeros(p.idCsc);
    return p.url + "?p=" + parametros + "|" + Hash(parametros, p.csc);
}

// The consumer as the 3.00 QR code names it: CPF or CNPJ digits (3 to 14); a
// foreign id gives its type only, since idDest holds digits alone.
std::pair<std::string, std::string> DestinatarioQrCode300(const CamposQrCode& campos) {
    if (campos.tipoDest.empty() || campos.cDest.empty()) return {"", ""};
    if (campos.tipoDest == "3") return {"3", ""};
    const std::string& d = campos.cDest;
    if (d.size() < 3 || d.size() > 14 || !Digitos(d)) Invalido("cDest");
    return {campos.tipoDest, d};
}

}  // namespace

std::string TextoAssinadoQrCode300(const CamposQrCode& campos) {
    const std::string chave = ChaveDoId(campos);
    ConferirAmbiente(campos);
    if (!ForaDeLinha(campos, chave)) Invalido("tpEmis");
    const std::string dia = DiaDeEmissao(campos);
    if (!ValorDoLeiaute(campos.vNF)) Invalido("vNF");
    const auto [tipo, id] = DestinatarioQrCode300(campos);
    return chave + "|3|" + campos.tpAmb + "|" + dia + "|" + campos.vNF + "|" + tipo + "|" + id;
}

std::string AssinaturaQrCode300(EVP_PKEY* chave, std::string_view texto) {
    return Base64(AssinarRsaSha1(chave, texto));
}

bool VerificarAssinaturaQrCode300(EVP_PKEY* chavePublica, std::string_view texto,
                                  std::string_view assinaturaBase64) {
    const auto bytes = DeBase64(assinaturaBase64);
    const EVP_MD* sha1 = Provedores::Obter().Sha1();
    if (!bytes || bytes->empty() || chavePublica == nullptr || sha1 == nullptr) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                 EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, sha1, nullptr, chavePublica) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(bytes->data()),
                            bytes->size(), reinterpret_cast<const unsigned char*>(texto.data()),
                            texto.size()) == 1;
}

std::string MontarTextoQrCode(const CamposQrCode& campos, std::string_view digestValue,
                              const ParametrosQrCode& p, EVP_PKEY* chave) {
    if (p.versao == "100") return TextoQrCode100(campos, digestValue, p);
    if (p.versao == "200") return TextoQrCode200(campos, digestValue, p);
    const std::string chaveNFe = ChaveDoId(campos);
    ConferirAmbiente(campos);
    if (!ForaDeLinha(campos, chaveNFe)) return p.url + "?p=" + chaveNFe + "|3|" + campos.tpAmb;
    const std::string texto = TextoAssinadoQrCode300(campos);
    return p.url + "?p=" + texto + "|" + AssinaturaQrCode300(chave, texto);
}

std::string InfNFeSuplSerializado(std::string_view texto, std::string_view urlChave) {
    std::string r = "<infNFeSupl><qrCode><![CDATA[";
    r.append(texto);
    r += "]]></qrCode>";
    if (!urlChave.empty()) r.append("<urlChave>").append(urlChave).append("</urlChave>");
    r += "</infNFeSupl>";
    return r;
}

void InserirInfNFeSupl(xmlDoc* doc, xmlNode* infNFe, const std::string& texto,
                       const std::string& urlChave) {
    for (xmlNode* antigo = Filho(infNFe->parent, "infNFeSupl"); antigo != nullptr;
         antigo = Filho(infNFe->parent, "infNFeSupl")) {
        xmlUnlinkNode(antigo);
        xmlFreeNode(antigo);
    }
    xmlNode* supl = xmlNewDocNode(doc, infNFe->ns, X("infNFeSupl"), nullptr);
    xmlNode* qrCode = xmlNewChild(supl, infNFe->ns, X("qrCode"), nullptr);
    xmlAddChild(qrCode, xmlNewCDataBlock(doc, X(texto.c_str()), static_cast<int>(texto.size())));
    if (!urlChave.empty()) xmlNewTextChild(supl, infNFe->ns, X("urlChave"), X(urlChave.c_str()));
    xmlAddNextSibling(infNFe, supl);
}

}  // namespace zel::componente
