#pragma once

#include <memory>

#include "fiscal/tipos_pgto_nfe_intf.h"

namespace zel {

class TTiposPgtoNFeDao {
  public:
    TTiposPgtoNFeDao() = delete;
    // The payment means of that id, or none.
    static std::shared_ptr<ITiposPgtoNFe> Carregar(int id);
};

}  // namespace zel
