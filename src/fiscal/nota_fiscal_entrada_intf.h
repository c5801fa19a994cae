#pragma once

#include <memory>

#include "fiscal/nota_fiscal_ex_intf.h"

namespace zel {

// The inbound document, whose party is a supplier. The supplier register
// belongs to the purchasing side of the suite, which this system does not
// hold: Fornecedor is whatever record a caller sets, none after a load.
class INotaFiscalEntrada : public virtual INotaFiscalEx {
  public:
    virtual std::shared_ptr<IBaseIntf> GetFornecedor() const = 0;
    virtual void SetFornecedor(std::shared_ptr<IBaseIntf> value) = 0;
};

}  // namespace zel
