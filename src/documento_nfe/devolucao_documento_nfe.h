#pragma once

#include "fiscal/nota_fiscal_ex_intf.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// Gives the document back what generation changed in its plain form: the
// access key, when the generator had to ask the key service for one (a
// document read with its stored key keeps it), and the ICMS of the
// Simples Nacional lines, which the generator zeroes. `doc` must have been
// read from `nota` by LerDocumentoNFe: its items are the document's, in order.
void DevolverDocumentoNFe(const DocumentoNFe& doc, INotaFiscalEx& nota);

}  // namespace zel
