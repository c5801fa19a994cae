#pragma once

#include <memory>

#include "fiscal/cliente_intf.h"
#include "fiscal/nota_fiscal_ex_intf.h"

namespace zel {

// The sale to a customer (NF-e): every recipient read comes from the
// customer.
class INotaFiscalVenda : public virtual INotaFiscalEx {
  public:
    virtual std::shared_ptr<ICliente> GetCliente() const = 0;
    virtual void SetCliente(std::shared_ptr<ICliente> value) = 0;
};

}  // namespace zel
