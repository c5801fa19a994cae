#include "emission/componente/qrcode.h"

#include <algorithm>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "framework/core/hex.h"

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

}  // namespace

void ValidarParametrosQrCode(const ParametrosQrCode& p) {
    if (p.idCsc.size() != 6 || !Digitos(p.idCsc)) throw FalhaComponente(kIdCscInvalido);
    if (p.csc.empty()) throw FalhaComponente(kCscAusente);
    if (p.versao.size() != 3 || !Digitos(p.versao)) throw FalhaComponente(kVersaoQrCodeInvalida);
    const std::string_view url = p.url;
    const bool esquema = url.starts_with("http://") || url.starts_with("https://") ||
                         url.starts_with("HTTP://") || url.starts_with("HTTPS://");
    const auto depois = url.find("://") + 3;
    // Printable ASCII only; "]]>" would close the CDATA section early.
    const bool imprimivel =
        std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7F; });
    if (!esquema || depois >= url.size() || !imprimivel ||
        url.find("]]>") != std::string_view::npos)
        throw FalhaComponente(kUrlQrCodeInvalida);
}

CamposQrCode CamposQrCodeDe(const xmlNode* infNFe) {
    return LerCamposQrCode(ArvoreLibxml2{}, infNFe);
}

std::string MontarTextoQrCode(const CamposQrCode& campos, std::string_view digestValue,
                              const ParametrosQrCode& p) {
    const std::string& id = campos.id;
    const std::string chave = id.starts_with("NFe") ? id.substr(3) : "";
    if (chave.size() != 44 || !Digitos(chave)) Invalido("chNFe");

    const std::string& tpAmb = campos.tpAmb;
    if (tpAmb != "1" && tpAmb != "2") Invalido("tpAmb");
    const std::string& dhEmi = campos.dhEmi;
    if (dhEmi.size() != 25) Invalido("dhEmi");
    const std::string& cDest = campos.cDest;
    if (!cDest.empty() && !DestinatarioDoLeiaute(cDest)) Invalido("cDest");
    const std::string& vNF = campos.vNF;
    if (!ValorDoLeiaute(vNF)) Invalido("vNF");
    const std::string& vICMS = campos.vICMS;
    if (!ValorDoLeiaute(vICMS)) Invalido("vICMS");
    if (digestValue.size() != 28) Invalido("digVal");

    std::string parametros = "chNFe=" + chave + "&nVersao=" + p.versao + "&tpAmb=" + tpAmb;
    if (!cDest.empty()) parametros += "&cDest=" + cDest;
    parametros += "&dhEmi=" + BytesParaHex(dhEmi, false) + "&vNF=" + vNF + "&vICMS=" + vICMS +
                  "&digVal=" + BytesParaHex(digestValue, false) + "&cIdToken=" + p.idCsc;
    const std::string hash = BytesParaHex(Sha1(parametros + p.csc), true);
    std::string texto = p.url + "?" + parametros + "&cHashQRCode=" + hash;
    if (texto.size() < 100 || texto.size() > 600) Invalido("qrCode (tamanho)");
    return texto;
}

std::string InfNFeSuplSerializado(std::string_view texto) {
    std::string r = "<infNFeSupl><qrCode><![CDATA[";
    r.append(texto);
    r += "]]></qrCode></infNFeSupl>";
    return r;
}

void InserirInfNFeSupl(xmlDoc* doc, xmlNode* infNFe, const std::string& texto) {
    for (xmlNode* antigo = Filho(infNFe->parent, "infNFeSupl"); antigo != nullptr;
         antigo = Filho(infNFe->parent, "infNFeSupl")) {
        xmlUnlinkNode(antigo);
        xmlFreeNode(antigo);
    }
    xmlNode* supl = xmlNewDocNode(doc, infNFe->ns, X("infNFeSupl"), nullptr);
    xmlNode* qrCode = xmlNewChild(supl, infNFe->ns, X("qrCode"), nullptr);
    xmlAddChild(qrCode, xmlNewCDataBlock(doc, X(texto.c_str()), static_cast<int>(texto.size())));
    xmlAddNextSibling(infNFe, supl);
}

}  // namespace zel::componente
