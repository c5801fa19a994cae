#include "emission/componente/documento_xml.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <cctype>
#include <memory>
#include <vector>

#include "emission/componente/codigos.h"
#include "emission/componente/erros_libxml2.h"
#include "emission/componente/nfe_util_componente.h"

namespace zel::componente {

namespace {

bool SoEspacos(const xmlChar* s) {
    if (s == nullptr) return true;
    for (; *s != 0; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
    return true;
}

bool TemFilhoElemento(const xmlNode* no) {
    for (const xmlNode* f = no->children; f != nullptr; f = f->next)
        if (f->type == XML_ELEMENT_NODE) return true;
    return false;
}

// Whitespace-only text beside element children is layout, not content: the
// NF-e layout has no mixed content. A blank-only element (<x> </x>) keeps its text.
void RemoverEspacosEntreTags(xmlNode* no) {
    std::vector<xmlNode*> pilha{no};
    while (!pilha.empty()) {
        xmlNode* atual = pilha.back();
        pilha.pop_back();
        const bool entreTags = TemFilhoElemento(atual);
        for (xmlNode* f = atual->children; f != nullptr;) {
            xmlNode* proximo = f->next;
            if (f->type == XML_ELEMENT_NODE) {
                pilha.push_back(f);
            } else if (entreTags && f->type == XML_TEXT_NODE && SoEspacos(f->content)) {
                xmlUnlinkNode(f);
                xmlFreeNode(f);
            }
            f = proximo;
        }
    }
}

bool NomeLocal(const xmlNode* no, std::string_view nome) {
    return no->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(no->name)) == nome;
}

bool Dentro(const xmlNode* no, const xmlNode* raiz) {
    for (; no != nullptr; no = no->parent)
        if (no == raiz) return true;
    return false;
}

// Node-set of the subtree: namespace nodes arrive with their element as `pai`.
int Visivel(void* dados, xmlNode* no, xmlNode* pai) {
    const auto* raiz = static_cast<const xmlNode*>(dados);
    if (no == nullptr) return 0;
    if (no->type == XML_NAMESPACE_DECL) return Dentro(pai, raiz) ? 1 : 0;
    return Dentro(no, raiz) ? 1 : 0;
}

int Acrescentar(void* destino, const char* buffer, int n) {
    static_cast<std::string*>(destino)->append(buffer, static_cast<std::size_t>(n));
    return n;
}

int Fechar(void*) {
    return 0;
}

// Forcing the encoding costs a conversion pass; it is only needed when the
// declaration names something else than UTF-8. Only the declaration's own
// text is looked at, however short or broken it is.
bool DeclaraUtf8(std::string_view xml) {
    if (!xml.starts_with("<?xml")) return !xml.starts_with("\xEF\xBB\xBF<?xml");
    const std::string_view declaracao = xml.substr(0, xml.find("?>"));
    const auto pos = declaracao.find("encoding=");
    if (pos == std::string_view::npos) return true;
    const std::string_view valor = declaracao.substr(pos + 9);
    if (valor.size() < 7 || (valor[0] != '"' && valor[0] != '\'') || valor[6] != valor[0])
        return false;
    std::string nome(valor.substr(1, 5));
    for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return nome == "UTF-8";
}

struct LiberaContexto {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

}  // namespace

Documento LerDocumento(std::string_view xml, bool removerEspacos) {
    if (xml.empty()) throw FalhaComponente(kXmlMalFormado, "leitura do XML: texto vazio");
    if (xml.size() > kMaiorXmlComponente)
        throw FalhaComponente(kXmlMalFormado, "leitura do XML: " + std::to_string(xml.size()) +
                                                  " bytes, acima do limite de " +
                                                  std::to_string(kMaiorXmlComponente));
    // libxml2 records some errors (a text node over its size limit, for one)
    // and still hands back a document with the content cut short: any error
    // it records refuses the document.
    const ErrosLibxml2 erros;
    std::unique_ptr<xmlParserCtxt, LiberaContexto> contexto(xmlNewParserCtxt());
    if (!contexto) throw FalhaComponente(kXmlMalFormado, "leitura do XML: sem memória");
    Documento doc(xmlCtxtReadMemory(
        contexto.get(), xml.data(), static_cast<int>(xml.size()), nullptr,
        DeclaraUtf8(xml) ? nullptr : "UTF-8",
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT));
    if (erros.HouveErro() || !doc || contexto->wellFormed == 0 ||
        xmlDocGetRootElement(doc.get()) == nullptr) {
        const std::string motivo = erros.HouveErro() ? erros.PrimeiroErro() : "sem elemento raiz";
        throw FalhaComponente(kXmlMalFormado, "leitura do XML: " + motivo);
    }
    // No DTD belongs in an NF-e: one could declare which attribute is an ID
    // or add defaults, changing what a signature covers.
    if (doc->intSubset != nullptr || doc->extSubset != nullptr)
        throw FalhaComponente(kXmlMalFormado, "leitura do XML: DOCTYPE não é aceito");
    if (removerEspacos) RemoverEspacosEntreTags(xmlDocGetRootElement(doc.get()));
    return doc;
}

xmlNode* AcharElemento(xmlNode* raiz, std::string_view nome) {
    std::vector<xmlNode*> pilha;
    if (raiz != nullptr) pilha.push_back(raiz);
    while (!pilha.empty()) {
        xmlNode* atual = pilha.back();
        pilha.pop_back();
        if (NomeLocal(atual, nome)) return atual;
        // Children pushed last-first so that document order is kept.
        xmlNode* ultimo = atual->last;
        for (xmlNode* f = ultimo; f != nullptr; f = f->prev)
            if (f->type == XML_ELEMENT_NODE) pilha.push_back(f);
    }
    return nullptr;
}

xmlNode* Filho(const xmlNode* pai, std::string_view nome) {
    if (pai == nullptr) return nullptr;
    for (xmlNode* f = pai->children; f != nullptr; f = f->next)
        if (NomeLocal(f, nome)) return f;
    return nullptr;
}

std::string Texto(const xmlNode* no) {
    if (no == nullptr) return {};
    xmlChar* c = xmlNodeGetContent(no);
    std::string r = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return r;
}

std::string Canonizar(xmlDoc* doc, xmlNode* no) {
    const ErrosLibxml2 erros;
    std::string saida;
    xmlOutputBuffer* buffer = xmlOutputBufferCreateIO(Acrescentar, Fechar, &saida, nullptr);
    if (buffer == nullptr) throw FalhaComponente(kFalhaAssinatura, "C14N: sem memória");
    const int r = xmlC14NExecute(doc, Visivel, no, XML_C14N_1_0, nullptr, 0, buffer);
    xmlOutputBufferClose(buffer);
    if (r < 0 || erros.HouveErro())
        throw FalhaComponente(kFalhaAssinatura,
                              "C14N de " + std::string(reinterpret_cast<const char*>(no->name)) +
                                  ": " + (erros.HouveErro() ? erros.PrimeiroErro() : "falhou"));
    return saida;
}

std::string Serializar(xmlDoc* doc) {
    const ErrosLibxml2 erros;
    std::string saida = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    xmlSaveCtxt* ctx = xmlSaveToIO(Acrescentar, Fechar, &saida, "UTF-8", XML_SAVE_NO_DECL);
    if (ctx == nullptr) throw FalhaComponente(kFalhaAssinatura, "gravação do XML: sem memória");
    const long r = xmlSaveTree(ctx, xmlDocGetRootElement(doc));
    xmlSaveClose(ctx);
    if (r < 0 || erros.HouveErro())
        throw FalhaComponente(kFalhaAssinatura,
                              "gravação do XML: " + (erros.HouveErro() ? erros.PrimeiroErro()
                                                                       : std::string("falhou")));
    return saida;
}

}  // namespace zel::componente
