#pragma once

#include "fiscal/nota_fiscal_venda_consumidor_intf.h"

namespace zel {

class CargaDocumento;

class TNotaFiscalPgtosExDao {
  public:
    TNotaFiscalPgtosExDao() = delete;
    // Appends the sale's live payments to Pagamentos (entries already there
    // stay), each with its payment means and card data. The card row of a
    // payment is the one stored under the payment means' id (the key the
    // suite's card writer uses), not under the payment line's own id. One
    // statement for the payments, one for all their cards, one per distinct
    // payment means.
    static void Carregar(INotaFiscalVendaConsumidor& nota);
    static void Carregar(INotaFiscalVendaConsumidor& nota, CargaDocumento& carga);
};

}  // namespace zel
