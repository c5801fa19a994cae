#pragma once

#include "nfce_xml/dados_nfe.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

class TGeraNFeTypesFactory {
  public:
    // Emission data of a document. A consumer sale carries its own (layout,
    // emission type, environment and contingency start); the other kinds
    // read the branch's NF-e configuration. Throws on failure.
    static TDadosNFe ObterDadosNFe(const DocumentoNFe& doc);
};

}  // namespace zel
