#include "emission/componente/qrcode.h"

#include <algorithm>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"

namespace zel::componente {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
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
    throw FalhaComponente(kDadosQrCodeInvalidos, std::string("Campo: ") + campo + ".");
}

std::string Destinatario(const xmlNode* infNFe) {
    const xmlNode* dest = Filho(infNFe, "dest");
    if (dest == nullptr) return {};
    for (const char* campo : {"CPF", "CNPJ", "idEstrangeiro"}) {
        const std::string v = Texto(Filho(dest, campo));
        if (!v.empty()) return v;
    }
    return {};
}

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

std::string MontarTextoQrCode(const xmlNode* infNFe, std::string_view digestValue,
                              const ParametrosQrCode& p) {
    xmlChar* idBruto = xmlGetNoNsProp(infNFe, X("Id"));
    const std::string id = idBruto ? reinterpret_cast<const char*>(idBruto) : "";
    xmlFree(idBruto);
    const std::string chave = id.starts_with("NFe") ? id.substr(3) : "";
    if (chave.size() != 44 || !Digitos(chave)) Invalido("chNFe");

    const xmlNode* ide = Filho(infNFe, "ide");
    const std::string tpAmb = Texto(Filho(ide, "tpAmb"));
    if (tpAmb != "1" && tpAmb != "2") Invalido("tpAmb");
    const std::string dhEmi = Texto(Filho(ide, "dhEmi"));
    if (dhEmi.size() != 25) Invalido("dhEmi");
    const std::string cDest = Destinatario(infNFe);
    if (!cDest.empty() && !DestinatarioDoLeiaute(cDest)) Invalido("cDest");
    const xmlNode* icmsTot = Filho(Filho(infNFe, "total"), "ICMSTot");
    const std::string vNF = Texto(Filho(icmsTot, "vNF"));
    if (!ValorDoLeiaute(vNF)) Invalido("vNF");
    const std::string vICMS = Texto(Filho(icmsTot, "vICMS"));
    if (!ValorDoLeiaute(vICMS)) Invalido("vICMS");
    if (digestValue.size() != 28) Invalido("digVal");

    std::string parametros = "chNFe=" + chave + "&nVersao=" + p.versao + "&tpAmb=" + tpAmb;
    if (!cDest.empty()) parametros += "&cDest=" + cDest;
    parametros += "&dhEmi=" + HexMinusculo(dhEmi) + "&vNF=" + vNF + "&vICMS=" + vICMS +
                  "&digVal=" + HexMinusculo(digestValue) + "&cIdToken=" + p.idCsc;
    const std::string hash = HexMaiusculo(Sha1(parametros + p.csc));
    std::string texto = p.url + "?" + parametros + "&cHashQRCode=" + hash;
    if (texto.size() < 100 || texto.size() > 600) Invalido("qrCode (tamanho)");
    return texto;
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
