#pragma once

#include <memory>

#include "branch/empresa_intf.h"

namespace zel {

// The company repository (rows of empresa whose apagado is not "S").
class TEmpresaDao {
  public:
    TEmpresaDao() = delete;
    // The company with its IBGE city (resolved and repaired as for a branch)
    // and its agreement kind; nullptr when no row.
    static std::shared_ptr<IEmpresa> Carregar(int empresaId);
    // Whether the company exists; `empresa` receives it (or nullptr).
    static bool Existe(int empresaId, std::shared_ptr<IEmpresa>& empresa);
    // Writes the company's resolved city (and the replication mark) to its row.
    static void AtualizarCidade(const IEmpresa& empresa);
};

}  // namespace zel
