#pragma once

#include <libxml/tree.h>

#include <string>

namespace zel::nfceutil {

// The parts of a signed NF-e a checker may look at, found only where the
// layout puts them, so that a forged copy elsewhere is never read.
struct EstruturaNFe {
    xmlNode* infNFe = nullptr;
    xmlNode* infNFeSupl = nullptr;  // may be absent
    xmlNode* assinatura = nullptr;
    std::string id;
    std::string digestValue;
};

// Fills `e` from `doc` or answers why the document is not shaped as the
// layout says: root NFe of the NF-e namespace; as its children, exactly one
// infNFe, at most one infNFeSupl and one Signature, in that order and with
// nothing else; no other element of these names anywhere; SignedInfo with
// C14N, RSA-SHA1 and one Reference to "#" + the infNFe's Id with the
// enveloped-signature and C14N transforms and SHA-1. It also registers that
// Id as the document's ID, refusing a document where the name is taken.
bool LerEstruturaNFe(xmlDoc* doc, EstruturaNFe& e, std::string& motivo);

}  // namespace zel::nfceutil
