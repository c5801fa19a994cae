#pragma once

#include <memory>

#include "emission/gravacao/nota_fiscal_pendente.h"

namespace zel {

class TNotaFiscalPendenteDao {
  public:
    TNotaFiscalPendenteDao() = delete;

    // Returns the document's send-status row to "no answer yet": SEFAZ code,
    // SEFAZ message and the suite's code, on the local connection. Nothing
    // else of the object is written, and lojas_leram is left alone (the
    // suite's sender, not the replication, picks the row up). A document
    // without a row changes nothing and is not an error.
    static void Salvar(const INotaFiscalPendente& pendente);
};

}  // namespace zel
