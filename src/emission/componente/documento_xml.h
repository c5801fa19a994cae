#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

namespace zel::componente {

struct LiberaDocumento {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

// Parses the XML as UTF-8 (whatever its declaration says: all text inside the
// system is UTF-8) without touching the network, and removes the
// whitespace-only text between tags (the generator's CR LF and empty lines),
// which the authority rejects; text content stays as written. Throws
// FalhaComponente(kXmlMalFormado) for an input over kMaiorXmlComponente,
// for any error libxml2 records (recoverable ones too) and for a DOCTYPE. A
// checker passes `removerEspacos` false to
// see the bytes as they are.
Documento LerDocumento(std::string_view xml, bool removerEspacos = true);

// The first element whose local name is `nome`, in document order; nullptr if none.
xmlNode* AcharElemento(xmlNode* raiz, std::string_view nome);
// The first element child of `pai` with the local name `nome`; nullptr if none.
xmlNode* Filho(const xmlNode* pai, std::string_view nome);
// Text content of an element (empty for nullptr).
std::string Texto(const xmlNode* no);

// Inclusive C14N 1.0 (without comments) of the subtree of `no`, carrying the
// namespaces it inherits. Throws FalhaComponente(kFalhaAssinatura).
std::string Canonizar(xmlDoc* doc, xmlNode* no);

// The final bytes of the document: the declaration
// <?xml version="1.0" encoding="UTF-8"?> followed directly by the root
// element, with no line break or indentation anywhere.
std::string Serializar(xmlDoc* doc);

}  // namespace zel::componente
