#pragma once

#include <memory>

#include "registers/operacao_fiscal_intf.h"

namespace zel {

// Loads fiscal operations (rows not marked apagado = "S") with their details.
class TOperacaoFiscalDao {
  public:
    TOperacaoFiscalDao() = delete;
    // The operation with its CFOPs and details (an empty list when it has
    // none); nullptr when no row.
    static std::shared_ptr<IOperacaoFiscal> ObterPorId(int operacaoFiscalId);
};

}  // namespace zel
