#pragma once

#include <string>

#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"

namespace zel {

// A product's fiscal totaliser (table totalfisc); not part of the NFC-e XML.
class ITotalFisc : public virtual IBaseIntf {
  public:
    virtual int GetTotalFiscId() const = 0;
    virtual std::string GetTotalizador() const = 0;
    virtual Currency GetIcms() const = 0;
    virtual std::string GetTipo() const = 0;
    virtual std::string GetSituacaoTributaria() const = 0;
};

}  // namespace zel
