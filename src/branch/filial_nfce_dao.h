#pragma once

#include <memory>

#include "branch/filial_nfce_intf.h"

namespace zel {

class TFilialNFCeDao {
  public:
    TFilialNFCeDao() = delete;
    // The branch's row of filial_config_nfce counted only when apagado is
    // exactly "N"; nullptr when none.
    static std::shared_ptr<IFilialNFCe> Carregar(int filialId);
};

}  // namespace zel
