#pragma once

#include <memory>

#include "branch/filial_config_nfe_intf.h"

namespace zel {

class TFilialConfigNFeHelper {
  public:
    TFilialConfigNFeHelper() = delete;
    // A configuration built from the older columns of filial and
    // filial_config_fiscais; a branch without a row gets zeros, empty texts
    // and false flags besides the fixed values (SVC off, 30 days' warning,
    // synchronous sending). Not stored.
    static std::shared_ptr<IFilialConfigNFe> CriarDasColunasAntigas(int filialId);
    // VersaoNFe and TipoNomeFilial of the configuration of the branch of the
    // local setting CodLogica.
    static TVersaoNFe VersaoNFeFilialLogica();
    static int TipoNomeFilialLogica();
};

}  // namespace zel
