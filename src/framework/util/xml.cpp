#include <libxml/parser.h>

#include "framework/util/util.h"

namespace zel {

void LiberaXmlDoc::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocPtr CarregarXml(std::string_view texto) {
    // Our texts are UTF-8 inside, so the declaration that goes in front says
    // UTF-8; whatever encoding the original declaration named no longer
    // describes these bytes.
    std::string_view corpo = texto;
    if (const auto inicio = texto.find("<?xml"); inicio != std::string_view::npos) {
        if (const auto fim = texto.find("?>", inicio); fim != std::string_view::npos)
            corpo = texto.substr(fim + 2);
    }
    const std::string documento =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + std::string(corpo);
    if (documento.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;

    // Errors are not reported: a text that does not parse simply yields no document.
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (ctxt == nullptr) return nullptr;
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, documento.data(), static_cast<int>(documento.size()), nullptr,
                          "UTF-8", XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
    const bool bemFormado = ctxt->wellFormed != 0;
    xmlFreeParserCtxt(ctxt);
    if (doc != nullptr && !bemFormado) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return XmlDocPtr(doc);
}

}  // namespace zel
