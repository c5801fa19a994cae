#include "framework/entity/xml_documento.h"

#include <libxml/parser.h>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"

namespace zel::detail {
namespace {

bool TemDeclaracao(const std::string& xml) {
    const auto inicio = xml.find_first_not_of(" \t\r\n");
    return inicio != std::string::npos && xml.compare(inicio, 5, "<?xml") == 0;
}

struct LiberarContexto {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

}  // namespace

XmlDocumento XmlDocumento::Ler(const std::string& xml) {
    const std::string texto =
        TemDeclaracao(xml) ? xml : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml;
    std::unique_ptr<xmlParserCtxt, LiberarContexto> ctx(xmlNewParserCtxt());
    if (!ctx) throw Exception("XML inválido: sem memória para o analisador");
    XmlDocumento d;
    d.doc_.reset(xmlCtxtReadMemory(ctx.get(), texto.data(), static_cast<int>(texto.size()), nullptr,
                                   nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!d.doc_ || !ctx->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctx.get());
        std::string msg = "XML inválido";
        if (e != nullptr && e->message != nullptr)
            msg +=
                ": " + std::string(Aparar(e->message)) + " (linha " + std::to_string(e->line) + ")";
        throw Exception(msg);
    }
    if (d.doc_->intSubset != nullptr || d.doc_->extSubset != nullptr)
        throw Exception("XML inválido: declaração de tipo de documento não é aceita");
    if (xmlDocGetRootElement(d.doc_.get()) == nullptr)
        throw Exception("XML inválido: sem elemento");
    return d;
}

xmlNode* XmlDocumento::Raiz() const {
    return xmlDocGetRootElement(doc_.get());
}

std::string Atributo(const xmlNode* no, const char* nome) {
    xmlChar* v = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
    if (v == nullptr) return "";
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string ValorDoElemento(const xmlNode* no) {
    for (const xmlNode* f = no->children; f != nullptr; f = f->next)
        if (f->type != XML_TEXT_NODE && f->type != XML_CDATA_SECTION_NODE) return Marcacao(no);
    xmlChar* v = xmlNodeGetContent(no);
    if (v == nullptr) return "";
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string Marcacao(const xmlNode* no) {
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> buf(xmlBufferCreate(), xmlBufferFree);
    if (!buf) throw Exception("XML: sem memória");
    xmlNodeDump(buf.get(), no->doc, const_cast<xmlNode*>(no), 0, 0);
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                       static_cast<std::size_t>(xmlBufferLength(buf.get())));
}

std::string NomeDoNo(const xmlNode* no) {
    return reinterpret_cast<const char*>(no->name);
}

}  // namespace zel::detail
