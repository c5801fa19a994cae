#pragma once

#include <memory>

#include "branch/filial_cert_intf.h"

namespace zel {

class TFilialCertDao {
  public:
    TFilialCertDao() = delete;
    // The branch's certificate (apagado exactly "N"), its password left
    // scrambled; nullptr when none.
    static std::shared_ptr<IFilialCert> Carregar(int filialId);
};

}  // namespace zel
