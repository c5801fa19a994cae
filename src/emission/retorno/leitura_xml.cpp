#include "emission/retorno/leitura_xml.h"

#include <memory>

namespace zel {
namespace {

struct LiberaXmlChar {
    void operator()(xmlChar* p) const { xmlFree(p); }
};

std::string Copiar(xmlChar* texto) {
    const std::unique_ptr<xmlChar, LiberaXmlChar> dono(texto);
    return texto ? std::string(reinterpret_cast<const char*>(texto)) : std::string();
}

}  // namespace

bool NomeXmlIgual(const xmlNode* no, std::string_view nome) {
    return no != nullptr && no->type == XML_ELEMENT_NODE && no->name != nullptr &&
           nome == reinterpret_cast<const char*>(no->name);
}

xmlNode* FilhoXml(const xmlNode* pai, std::string_view nome) {
    if (pai == nullptr) return nullptr;
    for (xmlNode* filho = pai->children; filho != nullptr; filho = filho->next)
        if (NomeXmlIgual(filho, nome)) return filho;
    return nullptr;
}

xmlNode* CaminhoXml(const xmlNode* no, std::initializer_list<std::string_view> nomes) {
    const xmlNode* atual = no;
    for (const auto nome : nomes) {
        atual = FilhoXml(atual, nome);
        if (atual == nullptr) return nullptr;
    }
    return const_cast<xmlNode*>(atual);
}

std::string TextoXml(const xmlNode* no) {
    return no ? Copiar(xmlNodeGetContent(no)) : std::string();
}

std::string TextoFilhoXml(const xmlNode* pai, std::string_view nome) {
    return TextoXml(FilhoXml(pai, nome));
}

std::string AtributoXml(const xmlNode* no, const char* nome) {
    if (no == nullptr) return {};
    return Copiar(xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome)));
}

}  // namespace zel
