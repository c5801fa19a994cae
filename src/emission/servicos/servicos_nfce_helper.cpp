#include "emission/servicos/servicos_nfce_helper.h"

#include <cmath>

#include "emission/retorno/leitura_xml.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/util/chave_acesso.h"
#include "framework/util/xml.h"
#include "registers/uf.h"

namespace zel {
namespace {

// The root of a caller's envelope, which must be `raiz`.
const xmlNode* RaizEsperada(const XmlDocPtr& doc, std::string_view raiz) {
    const xmlNode* no = xmlDocGetRootElement(doc.get());
    if (!NomeXmlIgual(no, raiz))
        throw Exception("XML inválido: o elemento raiz deveria ser " + std::string(raiz) + ".");
    return no;
}

// The text after its XML declaration and the blanks that follow it.
std::string_view SemDeclaracao(std::string_view xml) {
    std::size_t i = 0;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n'))
        ++i;
    xml.remove_prefix(i);
    if (xml.starts_with("<?xml")) {
        const auto fim = xml.find("?>");
        if (fim == std::string_view::npos) return {};
        xml.remove_prefix(fim + 2);
        i = 0;
        while (i < xml.size() &&
               (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n'))
            ++i;
        xml.remove_prefix(i);
    }
    return xml;
}

// The first element `nome` of the text, from its start tag to its end tag,
// as the bytes it has there; empty when absent.
std::string_view ElementoBruto(std::string_view texto, std::string_view nome) {
    const std::string abre = "<" + std::string(nome);
    const std::string fecha = "</" + std::string(nome) + ">";
    for (std::size_t i = texto.find(abre); i != std::string_view::npos;
         i = texto.find(abre, i + 1)) {
        const std::size_t depois = i + abre.size();
        if (depois >= texto.size()) return {};
        const char c = texto[depois];
        if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/') continue;
        const auto fim = texto.find(fecha, depois);
        if (fim == std::string_view::npos) return {};
        return texto.substr(i, fim + fecha.size() - i);
    }
    return {};
}

std::string Zeros(std::string_view digitos, std::size_t largura) {
    std::string r(digitos);
    if (r.size() < largura) r.insert(0, largura - r.size(), '0');
    return r;
}

}  // namespace

DadosInutilizacao TServicosNFCeHelper::LerInutilizacao(std::string_view xml) {
    const XmlDocPtr doc = LerXml(xml);
    const xmlNode* inf = FilhoXml(RaizEsperada(doc, "inutNFe"), "infInut");
    DadosInutilizacao d;
    d.tpAmb = TextoFilhoXml(inf, "tpAmb");
    d.cUF = TextoFilhoXml(inf, "cUF");
    d.ano = TextoFilhoXml(inf, "ano");
    d.CNPJ = TextoFilhoXml(inf, "CNPJ");
    d.mod = TextoFilhoXml(inf, "mod");
    d.serie = TextoFilhoXml(inf, "serie");
    d.nNFIni = TextoFilhoXml(inf, "nNFIni");
    d.nNFFin = TextoFilhoXml(inf, "nNFFin");
    d.xJust = TextoFilhoXml(inf, "xJust");
    return d;
}

DadosEvento TServicosNFCeHelper::LerEvento(std::string_view xml) {
    const XmlDocPtr doc = LerXml(xml);
    const xmlNode* inf = CaminhoXml(RaizEsperada(doc, "envEvento"), {"evento", "infEvento"});
    const xmlNode* det = FilhoXml(inf, "detEvento");
    auto campo = [&](std::string_view nome) {
        const xmlNode* no = FilhoXml(inf, nome);
        return TextoXml(no ? no : FilhoXml(det, nome));
    };
    DadosEvento d;
    d.tpAmb = campo("tpAmb");
    d.chNFe = campo("chNFe");
    d.dhEvento = campo("dhEvento");
    d.nProt = campo("nProt");
    d.xJust = campo("xJust");
    return d;
}

DadosConsulta TServicosNFCeHelper::LerConsulta(std::string_view xml) {
    const XmlDocPtr doc = LerXml(xml);
    const xmlNode* raiz = RaizEsperada(doc, "consSitNFe");
    return {TextoFilhoXml(raiz, "tpAmb"), TextoFilhoXml(raiz, "chNFe")};
}

std::string TServicosNFCeHelper::ChaveDoXML(std::string_view xml) {
    const XmlDocPtr doc = CarregarXml(xml);
    if (!doc) return {};
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    const xmlNode* nfe = NomeXmlIgual(raiz, "enviNFe") ? FilhoXml(raiz, "NFe")
                         : NomeXmlIgual(raiz, "NFe")   ? raiz
                                                       : nullptr;
    std::string id = AtributoXml(FilhoXml(nfe, "infNFe"), "Id");
    for (auto p = id.find("NFe"); p != std::string::npos; p = id.find("NFe", p)) id.erase(p, 3);
    return id;
}

int TServicosNFCeHelper::TipoEmissaoDaChave(std::string_view chave) {
    return zel::TipoEmissaoDaChave(chave);
}

ParametrosStatusServico TServicosNFCeHelper::ParametrosStatus(std::string_view codigoUf,
                                                              bool homologacao) {
    ParametrosStatusServico p;
    p.ambiente = homologacao ? 2 : 1;
    if (const auto codigo = LerNumero<int>(codigoUf)) p.uf = TUf::SiglaUF(*codigo);
    return p;
}

std::string TServicosNFCeHelper::IdLote(std::string_view modelo, std::string_view serie,
                                        std::string_view numero) {
    return std::string(modelo == "65" ? "21" : "11") + Zeros(serie, 3) + Zeros(numero, 9);
}

std::string TServicosNFCeHelper::VersaoLeiaute(std::string_view xmlNFe) {
    // The opening tag of infNFe (our own signed document: no comment or
    // CDATA before it).
    const auto inicio = xmlNFe.find("<infNFe");
    if (inicio == std::string_view::npos) return "3.10";
    const auto fim = xmlNFe.find('>', inicio);
    const std::string_view tag = xmlNFe.substr(
        inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio);
    return tag.find(" versao=\"4.00\"") != std::string_view::npos ? "4.00" : "3.10";
}

std::string TServicosNFCeHelper::MontarLote(std::string_view xmlNFe) {
    const XmlDocPtr doc = LerXml(xmlNFe);
    const xmlNode* ide = CaminhoXml(RaizEsperada(doc, "NFe"), {"infNFe", "ide"});
    const std::string id =
        IdLote(TextoFilhoXml(ide, "mod"), TextoFilhoXml(ide, "serie"), TextoFilhoXml(ide, "nNF"));
    return "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" +
           VersaoLeiaute(xmlNFe) + "\"><idLote>" + id + "</idLote><indSinc>1</indSinc>" +
           std::string(SemDeclaracao(xmlNFe)) + "</enviNFe>";
}

std::string TServicosNFCeHelper::MontarNfeProc(std::string_view xmlNFe, std::string_view resposta) {
    const std::string_view nfe = ElementoBruto(SemDeclaracao(xmlNFe), "NFe");
    const std::string_view prot = ElementoBruto(resposta, "protNFe");
    if (nfe.empty() || prot.empty()) return {};
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + VersaoLeiaute(nfe) +
           "\">" + std::string(nfe) + std::string(prot) + "</nfeProc>";
}

std::int64_t TServicosNFCeHelper::SegundosDecorridos(TDateTime inicio, TDateTime fim,
                                                     bool limiteMeiaHora) {
    constexpr double kMsPorDia = 86400000.0;
    const auto ms = std::llround((fim - inicio) * kMsPorDia);
    const std::int64_t segundos = ms / 1000;
    if (segundos < 1) return 1;
    if (limiteMeiaHora && segundos >= 30 * 60) return 1;
    return segundos;
}

}  // namespace zel
