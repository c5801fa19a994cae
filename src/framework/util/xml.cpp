#include "framework/util/xml.h"

#include <libxml/parser.h>

#include <memory>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"


namespace zel {
namespace {

struct LiberaContexto {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

}  // namespace

void LiberaXmlDoc::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocPtr LerXml(std::string_view texto) {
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
    if (documento.size() > static_cast<std::size_t>(INT32_MAX))
        throw Exception("XML inválido: texto grande demais");

    std::unique_ptr<xmlParserCtxt, LiberaContexto> ctx(xmlNewParserCtxt());
    if (!ctx) throw Exception("XML inválido: sem memória para o analisador");
    XmlDocPtr doc(xmlCtxtReadMemory(ctx.get(), documento.data(), static_cast<int>(documento.size()),
                                    nullptr, "UTF-8",
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || !ctx->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctx.get());
        std::string msg = "XML inválido";
        if (e != nullptr && e->message != nullptr)
            msg +=
                ": " + std::string(Aparar(e->message)) + " (linha " + std::to_string(e->line) + ")";
        throw Exception(msg);
    }
    if (doc->intSubset != nullptr || doc->extSubset != nullptr)
        throw Exception("XML inválido: declaração de tipo de documento não é aceita");
    if (xmlDocGetRootElement(doc.get()) == nullptr) throw Exception("XML inválido: sem elemento");
    return doc;
}

XmlDocPtr CarregarXml(std::string_view texto) {
    try {
        return LerXml(texto);
    } catch (const Exception&) {
        return nullptr;  // the suite's callers only ask whether there is a document
    }
}

}  // namespace zel
