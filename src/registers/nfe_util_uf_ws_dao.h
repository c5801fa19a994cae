#pragma once

#include <memory>
#include <string>

#include "registers/nfe_util_uf_ws_intf.h"

namespace zel {

class TNFeUtilUFWSDao {
  public:
    TNFeUtilUFWSDao() = delete;
    // The state's row of nfe_util_uf_ws (apagado = "N"); nullptr when none.
    static std::shared_ptr<INFeUtilUFWS> Carregar(const std::string& uf);
};

}  // namespace zel
