#pragma once

#include "framework/settings/leiaute_nfce.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// Makes the generator write `doc` in the chosen layout: the layout version
// and, for 4.00, the configured technical person (infRespTec). Call it after
// LerDocumentoNFe and before TGeraNFe::Gerar.
void AplicarLeiaute(const LeiauteNFCe& leiaute, DocumentoNFe& doc);

}  // namespace zel
