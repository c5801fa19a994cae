#include "framework/entity/xml_documento.h"

#include <libxml/parser.h>

#include <memory>

#include "framework/core/errors.h"
#include "framework/util/xml.h"

namespace zel::detail {
namespace {

std::string_view Texto(const xmlChar* s) {
    return s == nullptr ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(s));
}

bool SoTexto(const xmlNode* no) {
    return no->type == XML_TEXT_NODE || no->type == XML_CDATA_SECTION_NODE;
}

// The text of a node list, read in place when it is one text node (the
// form the entity XML writes), else joined by libxml2.
std::string TextoDosFilhos(const xmlNode* no) {
    const xmlNode* filho = no->children;
    if (filho == nullptr) return "";
    if (filho->next == nullptr && SoTexto(filho)) return std::string(Texto(filho->content));
    xmlChar* v = xmlNodeGetContent(no);
    if (v == nullptr) return "";
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

}  // namespace

XmlDocumento XmlDocumento::Ler(const std::string& xml) {
    XmlDocumento d;
    d.doc_ = LerXml(xml);
    return d;
}

xmlNode* XmlDocumento::Raiz() const {
    return xmlDocGetRootElement(doc_.get());
}

std::string Atributo(const xmlNode* no, std::string_view nome) {
    for (const xmlAttr* a = no->properties; a != nullptr; a = a->next) {
        if (a->ns != nullptr || Texto(a->name) != nome) continue;
        const xmlNode* valor = a->children;
        if (valor == nullptr) return "";
        if (valor->next == nullptr && valor->type == XML_TEXT_NODE)
            return std::string(Texto(valor->content));
        xmlChar* v = xmlNodeListGetString(no->doc, valor, 1);
        std::string s(Texto(v));
        xmlFree(v);
        return s;
    }
    return "";
}

std::string ValorDoElemento(const xmlNode* no) {
    for (const xmlNode* f = no->children; f != nullptr; f = f->next)
        if (!SoTexto(f)) return Marcacao(no);
    return TextoDosFilhos(no);
}

std::string Marcacao(const xmlNode* no) {
    std::unique_ptr<xmlBuffer, void (*)(xmlBuffer*)> buf(xmlBufferCreate(), xmlBufferFree);
    if (!buf) throw Exception("XML: sem memória");
    xmlNodeDump(buf.get(), no->doc, const_cast<xmlNode*>(no), 0, 0);
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                       static_cast<std::size_t>(xmlBufferLength(buf.get())));
}

std::string_view NomeDoNo(const xmlNode* no) {
    return Texto(no->name);
}

void ExigirElementos(const xmlNode* no, const XmlPath& caminho) {
    for (const xmlNode* f = no->children; f != nullptr; f = f->next)
        if (f->type == XML_ELEMENT_NODE) return;
    if (TextoDosFilhos(no).find_first_not_of(" \t\r\n") == std::string::npos) return;
    throw Exception("XML inválido: texto onde se esperavam elementos em " + caminho.ToString());
}

}  // namespace zel::detail
