#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"

namespace zel {

class INotaFiscalEx;

// One instalment of a document.
class INotaFiscalDuplicataEx : public virtual IBaseIntf {
  public:
    // The document that holds it (not owned).
    virtual std::shared_ptr<INotaFiscalEx> GetNotaFiscalEx() const = 0;
    virtual void SetNotaFiscalEx(const std::shared_ptr<INotaFiscalEx>& value) = 0;
    virtual std::int64_t GetNumero() const = 0;
    virtual void SetNumero(std::int64_t value) = 0;
    virtual TDateTime GetVencimento() const = 0;
    virtual void SetVencimento(TDateTime value) = 0;
    virtual Currency GetValor() const = 0;
    virtual void SetValor(Currency value) = 0;
};

}  // namespace zel
