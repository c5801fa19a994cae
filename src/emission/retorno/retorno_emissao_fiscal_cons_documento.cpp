#include "emission/retorno/retorno_emissao_fiscal_cons_documento.h"

#include "emission/retorno/leitura_xml.h"
#include "framework/util/xml.h"

namespace zel {

TRetornoEmissaoFiscalConsDocumento::TRetornoEmissaoFiscalConsDocumento(
    std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor, int codigo, std::string mensagem,
    std::string xmlResposta, std::string chave)
    : FChave(std::move(chave)) {
    FProvedor = std::move(provedor);
    FCodigo = codigo;
    FMensagem = std::move(mensagem);
    FXML = std::move(xmlResposta);
    if (!FXML.empty()) LerResposta();
    Classificar();
}

void TRetornoEmissaoFiscalConsDocumento::LerResposta() {
    const XmlDocPtr doc = CarregarXml(FXML);
    if (!doc) return;  // an unreadable answer leaves protocol, date and digest empty
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!NomeXmlIgual(raiz, "retConsSitNFe")) return;
    if (const xmlNode* prot = CaminhoXml(raiz, {"protNFe", "infProt"})) {
        FProtocolo = TextoFilhoXml(prot, "nProt");
        FDataHoraRecebimento = TextoFilhoXml(prot, "dhRecbto");
        FDigestValue = TextoFilhoXml(prot, "digVal");
    }
    // A cancelled document answers with its cancellation event: that
    // protocol and date are the ones that count.
    for (const xmlNode* no = raiz->children; no != nullptr; no = no->next) {
        if (!NomeXmlIgual(no, "procEventoNFe")) continue;
        const xmlNode* evento = CaminhoXml(no, {"retEvento", "infEvento"});
        if (evento != nullptr && TextoFilhoXml(evento, "tpEvento") == "110111") {
            FProtocolo = TextoFilhoXml(evento, "nProt");
            FDataHoraRecebimento = TextoFilhoXml(evento, "dhRegEvento");
            break;
        }
    }
}

}  // namespace zel
