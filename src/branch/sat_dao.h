#pragma once

#include <memory>

#include "branch/sat_intf.h"

namespace zel {

// The SAT devices the registers name.
class TSATDao {
  public:
    TSATDao() = delete;
    // nullptr when no row (or apagado = "S").
    static std::shared_ptr<ISAT> Carregar(int satId);
};

}  // namespace zel
