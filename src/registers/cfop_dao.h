#pragma once

#include <memory>
#include <string>

#include "registers/cfop_intf.h"

namespace zel {

// Loads CFOPs of the register (rows not marked apagado = "S").
class TCFOPDao {
  public:
    TCFOPDao() = delete;
    // nullptr when no row.
    static std::shared_ptr<ICFOP> ObterPorId(int cfopId);
    static std::shared_ptr<ICFOP> ObterPorCodigo(const std::string& codigo);
};

}  // namespace zel
