#include "framework/entity/xml_documento.h"

#include <libxml/parser.h>

#include <memory>

#include "framework/core/errors.h"
#include "framework/util/xml.h"

namespace zel::detail {

XmlDocumento XmlDocumento::Ler(const std::string& xml) {
    XmlDocumento d;
    d.doc_ = LerXml(xml);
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
