#pragma once

#include <memory>

#include "branch/filial_config_nfe_intf.h"

namespace zel {

class TFilialConfigNFeDao {
  public:
    TFilialConfigNFeDao() = delete;
    // The branch's row of filial_config_nfe (apagado exactly "N"). Without
    // one, a configuration is built from the older columns of filial and
    // filial_config_fiscais, for filialId when usarFilialInformada, else for
    // the branch of the local setting CodLogica, written with Gravar and
    // returned. Never nullptr.
    static std::shared_ptr<IFilialConfigNFe> Carregar(int filialId, bool usarFilialInformada);
    // Updates the branch's row (whatever its apagado, which becomes "N") or
    // inserts one. True when exactly one row was written; a database error
    // answers false and raises nothing.
    static bool Gravar(const IFilialConfigNFe& config);
};

}  // namespace zel
