#include "emission/retorno/retorno_nfe_helper.h"

#include "emission/retorno/leitura_xml.h"
#include "framework/core/numeros.h"
#include "framework/util/texto.h"
#include "framework/util/xml.h"

namespace zel {

std::string TRetornoNFeHelper::ExtrairDigestValue(std::string_view xml) {
    constexpr std::string_view kAbre = "<DigestValue>";
    constexpr std::string_view kFecha = "</DigestValue>";
    const auto abre = xml.find(kAbre);
    if (abre == std::string_view::npos) return {};
    const auto inicio = abre + kAbre.size();
    const auto fecha = xml.find(kFecha, inicio);
    if (fecha == std::string_view::npos) return {};
    return std::string(xml.substr(inicio, fecha - inicio));
}

void TRetornoNFeHelper::LerRetornoLote(std::string_view xml, TRetornoLoteNFe& retorno) {
    if (xml.empty()) return;
    try {
        const XmlDocPtr doc = CarregarXml(RemoverCaracteresInvalidos(xml));
        if (!doc) return;
        const xmlNode* raiz = xmlDocGetRootElement(doc.get());
        if (const xmlNode* protNFe = FilhoXml(raiz, "protNFe")) {
            const xmlNode* prot = FilhoXml(protNFe, "infProt");
            retorno.Tipo = 0;
            retorno.Numero = TextoFilhoXml(prot, "nProt");
            retorno.DataHoraRecebimento = TextoFilhoXml(prot, "dhRecbto");
            retorno.CStat = LerNumero<int>(TextoFilhoXml(prot, "cStat")).value_or(0);
            retorno.XMotivo = TextoFilhoXml(prot, "xMotivo");
        } else if (const xmlNode* rec = FilhoXml(raiz, "infRec")) {
            retorno.Tipo = 1;
            retorno.Numero = TextoFilhoXml(rec, "nRec");
            retorno.DataHoraRecebimento.clear();
            retorno.CStat = 0;
            retorno.XMotivo.clear();
        }
    } catch (const std::exception&) {
        // An unreadable answer keeps what was read before it.
    }
}

}  // namespace zel
