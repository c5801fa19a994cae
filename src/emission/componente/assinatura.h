#pragma once

#include <libxml/tree.h>

#include <string>

#include "emission/componente/certificado.h"

namespace zel::componente {

// Signs the element `alvo` (enveloped XML-DSig of the NF-e layout: inclusive
// C14N 1.0, SHA-1 digest, RSA-SHA1, the signer's certificate only) and
// appends the Signature as the last child of its parent, replacing a
// Signature left there by an earlier signing. Answers the DigestValue text.
// Throws FalhaComponente (kElementoSemId, kFalhaAssinatura).
std::string AssinarElemento(xmlDoc* doc, xmlNode* alvo, const Certificado& certificado);

}  // namespace zel::componente
