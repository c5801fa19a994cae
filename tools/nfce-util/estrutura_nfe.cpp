#include "estrutura_nfe.h"

#include <libxml/valid.h>

#include <string_view>
#include <vector>

#include "emission/componente/assinatura.h"

namespace zel::nfceutil {

namespace {

constexpr std::string_view kNFe = "http://www.portalfiscal.inf.br/nfe";

std::string_view Nome(const xmlNode* no) {
    return reinterpret_cast<const char*>(no->name);
}

std::string_view Ns(const xmlNode* no) {
    return no->ns != nullptr && no->ns->href != nullptr
               ? std::string_view(reinterpret_cast<const char*>(no->ns->href))
               : std::string_view();
}

bool E(const xmlNode* no, std::string_view nome, std::string_view ns) {
    return no != nullptr && no->type == XML_ELEMENT_NODE && Nome(no) == nome && Ns(no) == ns;
}

std::vector<xmlNode*> Filhos(const xmlNode* pai) {
    std::vector<xmlNode*> r;
    for (xmlNode* f = pai->children; f != nullptr; f = f->next)
        if (f->type == XML_ELEMENT_NODE) r.push_back(f);
    return r;
}

// Elements of the whole document with the local name `nome`, in any namespace.
std::size_t Contar(const xmlNode* raiz, std::string_view nome) {
    std::size_t n = 0;
    std::vector<const xmlNode*> pilha{raiz};
    while (!pilha.empty()) {
        const xmlNode* no = pilha.back();
        pilha.pop_back();
        if (no->type != XML_ELEMENT_NODE) continue;
        if (Nome(no) == nome) ++n;
        for (const xmlNode* f = no->children; f != nullptr; f = f->next) pilha.push_back(f);
    }
    return n;
}

std::string Atributo(const xmlNode* no, const char* nome) {
    xmlChar* v = xmlGetNoNsProp(no, reinterpret_cast<const xmlChar*>(nome));
    std::string r = v != nullptr ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

bool Algoritmo(const xmlNode* no, std::string_view nome, std::string_view algoritmo) {
    return E(no, nome, componente::kDsig) && Atributo(no, "Algorithm") == algoritmo &&
           Filhos(no).empty();
}

bool LerSignedInfo(xmlNode* assinatura, const std::string& id, EstruturaNFe& e,
                   std::string& motivo) {
    const auto partes = Filhos(assinatura);
    if (partes.empty() || !E(partes[0], "SignedInfo", componente::kDsig)) {
        motivo = "Signature sem SignedInfo";
        return false;
    }
    const auto info = Filhos(partes[0]);
    if (info.size() != 3 || !Algoritmo(info[0], "CanonicalizationMethod", componente::kC14N) ||
        !Algoritmo(info[1], "SignatureMethod", componente::kRsaSha1) ||
        !E(info[2], "Reference", componente::kDsig)) {
        motivo = "SignedInfo fora do leiaute (C14N, RSA-SHA1 e uma só Reference)";
        return false;
    }
    if (Atributo(info[2], "URI") != "#" + id) {
        motivo = "a Reference não aponta para o Id do infNFe";
        return false;
    }
    const auto ref = Filhos(info[2]);
    const auto transforms = ref.size() == 3 ? Filhos(ref[0]) : std::vector<xmlNode*>{};
    if (ref.size() != 3 || !E(ref[0], "Transforms", componente::kDsig) || transforms.size() != 2 ||
        !Algoritmo(transforms[0], "Transform", componente::kEnveloped) ||
        !Algoritmo(transforms[1], "Transform", componente::kC14N) ||
        !Algoritmo(ref[1], "DigestMethod", componente::kSha1) ||
        !E(ref[2], "DigestValue", componente::kDsig)) {
        motivo = "Reference fora do leiaute (enveloped-signature, C14N e SHA-1)";
        return false;
    }
    xmlChar* valor = xmlNodeGetContent(ref[2]);
    e.digestValue = valor != nullptr ? reinterpret_cast<const char*>(valor) : "";
    xmlFree(valor);
    return true;
}

}  // namespace

bool LerEstruturaNFe(xmlDoc* doc, EstruturaNFe& e, std::string& motivo) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        motivo = "DOCTYPE não é aceito";
        return false;
    }
    if (!E(raiz, "NFe", kNFe)) {
        motivo = "a raiz não é NFe do namespace da NF-e";
        return false;
    }
    for (const char* nome : {"infNFe", "Signature"}) {
        if (Contar(raiz, nome) != 1) {
            motivo = std::string("o documento deve ter exatamente um ") + nome;
            return false;
        }
    }
    for (const char* nome : {"infNFeSupl", "qrCode"}) {
        if (Contar(raiz, nome) > 1) {
            motivo = std::string("o documento tem mais de um ") + nome;
            return false;
        }
    }
    const auto filhos = Filhos(raiz);
    std::size_t i = 0;
    if (i < filhos.size() && E(filhos[i], "infNFe", kNFe)) e.infNFe = filhos[i++];
    if (i < filhos.size() && E(filhos[i], "infNFeSupl", kNFe)) e.infNFeSupl = filhos[i++];
    if (i < filhos.size() && E(filhos[i], "Signature", componente::kDsig))
        e.assinatura = filhos[i++];
    if (e.infNFe == nullptr || e.assinatura == nullptr || i != filhos.size()) {
        motivo =
            "NFe deve conter infNFe, infNFeSupl (opcional) e Signature, nessa ordem e nada mais";
        return false;
    }
    e.id = Atributo(e.infNFe, "Id");
    if (e.id.empty()) {
        motivo = "infNFe sem Id";
        return false;
    }
    if (!LerSignedInfo(e.assinatura, e.id, e, motivo)) return false;
    // No DTD declares Id as an ID: it is registered here, on this element only.
    xmlAttr* atributo = xmlHasNsProp(e.infNFe, reinterpret_cast<const xmlChar*>("Id"), nullptr);
    if (atributo == nullptr ||
        xmlAddID(nullptr, doc, reinterpret_cast<const xmlChar*>(e.id.c_str()), atributo) ==
            nullptr ||
        xmlGetID(doc, reinterpret_cast<const xmlChar*>(e.id.c_str())) != atributo) {
        motivo = "o Id do infNFe já nomeia outro elemento";
        return false;
    }
    return true;
}

}  // namespace zel::nfceutil
