#pragma once

#include <memory>

#include "branch/filial_intf.h"

namespace zel {

// The branch repository (rows of filial whose apagado is not "S").
class TFilialDao {
  public:
    TFilialDao() = delete;
    // The branch with its IBGE cities; nullptr when no row. A branch stored
    // without cidade_id gets its city looked up by state and name, and when
    // one is found its row is repaired at once (AtualizarCidade).
    static std::shared_ptr<IFilial> Carregar(int filialId);
    // Writes the branch's resolved city (and this installation's
    // replication mark) to its row.
    static void AtualizarCidade(const IFilial& filial);
};

}  // namespace zel
