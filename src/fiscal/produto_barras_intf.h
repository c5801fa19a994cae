#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// One more barcode of a product (table barras).
class IProdutoBarras : public virtual IBaseIntf {
  public:
    virtual int GetProdutoId() const = 0;
    virtual std::string GetBarras() const = 0;
};

}  // namespace zel
