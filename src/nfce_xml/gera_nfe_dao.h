#pragma once

#include "nfce_xml/dados_nfe.h"

namespace zel {

class TGeraNFeDao {
  public:
    TGeraNFeDao() = delete;
    // Emission data of the model-55 kinds, from the NF-e configuration of
    // this installation's branch (local settings). The branch's accountant
    // is not loaded: the authorised-download line for him needs a register
    // this system does not hold, so Contador stays unmarked.
    static TDadosNFe CarregarDadosNFe();
};

}  // namespace zel
