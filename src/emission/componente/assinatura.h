#pragma once

#include <libxml/tree.h>
#include <openssl/evp.h>

#include <string>
#include <string_view>

#include "emission/componente/certificado.h"

namespace zel::componente {

// Signs the element `alvo` (enveloped XML-DSig of the NF-e layout: inclusive
// C14N 1.0, SHA-1 digest, RSA-SHA1, the signer's certificate only) and
// appends the Signature as the last child of its parent, replacing a
// Signature left there by an earlier signing. Answers the DigestValue text.
// Throws FalhaComponente (kElementoSemId, kFalhaAssinatura).
std::string AssinarElemento(xmlDoc* doc, xmlNode* alvo, const Certificado& certificado);

// The algorithm identifiers of the NF-e signature.
inline constexpr std::string_view kDsig = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr std::string_view kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr std::string_view kEnveloped =
    "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr std::string_view kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";

// Detail of kFalhaAssinatura when the element to sign is the root: the
// enveloped Signature needs a parent beside the element.
inline constexpr std::string_view kDetalheAlvoNaRaiz =
    "o elemento a assinar é a raiz do documento: a Signature precisa de um elemento pai";

// RSA PKCS#1 v1.5 signature with SHA-1 of `dados`. Throws
// FalhaComponente(kFalhaAssinatura).
std::string AssinarRsaSha1(EVP_PKEY* chave, std::string_view dados);

}  // namespace zel::componente
