#pragma once

#include <memory>
#include <vector>

#include "fiscal/nota_fiscal_pagamento_cartao_intf.h"

namespace zel {

class CargaDocumento;

class TNotaFiscalPgtosCartaoExDao {
  public:
    TNotaFiscalPgtosCartaoExDao() = delete;
    // The card data stored under (branch, document, payment key), or none.
    // The key is what the payment loader passes (see TNotaFiscalPgtosExDao).
    static std::shared_ptr<INotaFiscalPagamentoCartao> Carregar(int filialId, int notaFiscalId,
                                                                int chavePagamento);
    // Every live card row of the document, in the server's order: one round
    // trip for all the payments of a document, none with rows `carga` read ahead.
    static std::vector<std::shared_ptr<INotaFiscalPagamentoCartao>> CarregarDaNota(
        int filialId, int notaFiscalId, const CargaDocumento* carga = nullptr);
};

}  // namespace zel
