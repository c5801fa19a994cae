#pragma once

#include <memory>

#include "branch/caixa_intf.h"

namespace zel {

class TCaixaFactory {
  public:
    TCaixaFactory() = delete;
    // The stored register, or a fresh one for that branch and number marked
    // not valid (IsValido false). Never nullptr.
    static std::shared_ptr<ICaixa> Obter(int filialId, int caixaId);
};

}  // namespace zel
