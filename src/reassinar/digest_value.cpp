#include "reassinar/digest_value.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace zel {

namespace {
const xmlNode* Procurar(const xmlNode* no) {
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char*>(no->name), "DigestValue") == 0) return no;
        if (const xmlNode* achado = Procurar(no->children)) return achado;
    }
    return nullptr;
}
}  // namespace

std::string ExtrairDigestValueAssinado(const std::string& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "assinado.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return {};
    std::string r;
    if (const xmlNode* no = Procurar(xmlDocGetRootElement(doc))) {
        xmlChar* texto = xmlNodeGetContent(no);
        if (texto) r = reinterpret_cast<const char*>(texto);
        xmlFree(texto);
    }
    xmlFreeDoc(doc);
    return r;
}

}  // namespace zel
