#pragma once

#include <memory>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "framework/db/dataset.h"

namespace zel {

class TFillDestinatario {
  public:
    TFillDestinatario() = delete;
    // The document object of the header row's kind, with its recipient.
    // Kinds whose class this system does not hold raise EUnregistredEntity
    // before any recipient is read.
    static std::shared_ptr<INotaFiscalEx> Criar(const DataSet& cabecalho);
};

}  // namespace zel
