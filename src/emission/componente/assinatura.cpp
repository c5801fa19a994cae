#include "emission/componente/assinatura.h"

#include <openssl/evp.h>

#include <memory>
#include <string_view>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "emission/componente/motivo_openssl.h"
#include "emission/componente/provedores.h"

namespace zel::componente {

namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
const xmlChar* X(std::string_view s) {
    return reinterpret_cast<const xmlChar*>(s.data());
}

struct LiberaMdCtx {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

xmlNode* Novo(xmlNode* pai, xmlNs* ns, const char* nome, const std::string& texto = {}) {
    return xmlNewTextChild(pai, ns, X(nome), texto.empty() ? nullptr : X(texto.c_str()));
}

void ComAlgoritmo(xmlNode* pai, xmlNs* ns, const char* nome, std::string_view algoritmo) {
    xmlSetProp(Novo(pai, ns, nome), X("Algorithm"), X(algoritmo));
}

// The signed element itself is never removed, even when it is a Signature.
void RemoverAssinaturaAnterior(xmlNode* pai, const xmlNode* alvo) {
    for (xmlNode* f = pai->children; f != nullptr;) {
        xmlNode* proximo = f->next;
        if (f != alvo && f->type == XML_ELEMENT_NODE && f->ns != nullptr &&
            std::string_view(reinterpret_cast<const char*>(f->ns->href)) == kDsig &&
            std::string_view(reinterpret_cast<const char*>(f->name)) == "Signature") {
            xmlUnlinkNode(f);
            xmlFreeNode(f);
        }
        f = proximo;
    }
}

}  // namespace

std::string AssinarRsaSha1(EVP_PKEY* chave, std::string_view dados) {
    const EVP_MD* sha1 = Provedores::Obter().Sha1();
    if (sha1 == nullptr)
        throw FalhaComponente(kFalhaAssinatura,
                              "assinatura RSA-SHA1: SHA-1 indisponível no OpenSSL");
    std::unique_ptr<EVP_MD_CTX, LiberaMdCtx> ctx(EVP_MD_CTX_new());
    std::size_t tamanho = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, sha1, nullptr, chave) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &tamanho,
                       reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) != 1)
        throw FalhaComponente(kFalhaAssinatura, "assinatura RSA-SHA1: " + MotivoOpenSsl());
    std::string assinatura(tamanho, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                       reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) != 1)
        throw FalhaComponente(kFalhaAssinatura, "assinatura RSA-SHA1: " + MotivoOpenSsl());
    assinatura.resize(tamanho);
    return assinatura;
}

std::string AssinarElemento(xmlDoc* doc, xmlNode* alvo, const Certificado& certificado) {
    xmlChar* idBruto = xmlGetNoNsProp(alvo, X("Id"));
    const std::string id = idBruto ? reinterpret_cast<const char*>(idBruto) : "";
    xmlFree(idBruto);
    if (id.empty()) throw FalhaComponente(kElementoSemId);
    xmlNode* pai = alvo->parent;
    if (pai == nullptr || pai->type != XML_ELEMENT_NODE)
        throw FalhaComponente(kFalhaAssinatura, std::string(kDetalheAlvoNaRaiz));
    RemoverAssinaturaAnterior(pai, alvo);

    // The Signature sits outside the signed element, so the enveloped-signature
    // transform removes nothing and the digest input is the element's C14N form.
    const std::string digestValue = Base64(Sha1(Canonizar(doc, alvo)));

    xmlNode* assinatura = xmlNewDocNode(doc, nullptr, X("Signature"), nullptr);
    xmlNs* ns = xmlNewNs(assinatura, X(kDsig), nullptr);
    xmlSetNs(assinatura, ns);
    xmlAddChild(pai, assinatura);

    xmlNode* signedInfo = Novo(assinatura, ns, "SignedInfo");
    ComAlgoritmo(signedInfo, ns, "CanonicalizationMethod", kC14N);
    ComAlgoritmo(signedInfo, ns, "SignatureMethod", kRsaSha1);
    xmlNode* referencia = Novo(signedInfo, ns, "Reference");
    xmlSetProp(referencia, X("URI"), X(("#" + id).c_str()));
    xmlNode* transforms = Novo(referencia, ns, "Transforms");
    ComAlgoritmo(transforms, ns, "Transform", kEnveloped);
    ComAlgoritmo(transforms, ns, "Transform", kC14N);
    ComAlgoritmo(referencia, ns, "DigestMethod", kSha1);
    Novo(referencia, ns, "DigestValue", digestValue);

    const std::string valor =
        Base64(AssinarRsaSha1(certificado.chave.get(), Canonizar(doc, signedInfo)));
    Novo(assinatura, ns, "SignatureValue", valor);
    xmlNode* x509Data = Novo(Novo(assinatura, ns, "KeyInfo"), ns, "X509Data");
    Novo(x509Data, ns, "X509Certificate", certificado.derBase64);
    return digestValue;
}

}  // namespace zel::componente
