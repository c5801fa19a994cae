#pragma once

#include <memory>

#include "branch/caixa_intf.h"

namespace zel {

class TCaixaDao {
  public:
    TCaixaDao() = delete;
    // The register (rows whose apagado is not "S") with its SAT device;
    // nullptr when none.
    static std::shared_ptr<ICaixa> Carregar(int filialId, int caixaId);
};

}  // namespace zel
