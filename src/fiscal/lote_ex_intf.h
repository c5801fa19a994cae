#pragma once

#include <memory>
#include <string>

#include "fiscal/produto_intf.h"
#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"

namespace zel {

// A stock lot (lote_novo): what the medicine group of an item prints.
class ILoteEx : public virtual IBaseIntf {
  public:
    virtual int GetFilLogica_Id() const = 0;
    virtual int GetLote_Id() const = 0;
    virtual std::string GetLote() const = 0;
    virtual TDateTime GetValidade() const = 0;
    virtual TDateTime GetFabricacao() const = 0;
    virtual int GetEstoque() const = 0;
    virtual TDateTime GetDtAlteracao() const = 0;
    virtual int GetProdutoId() const = 0;
    virtual std::shared_ptr<IProduto> GetProduto() const = 0;
    virtual void SetProduto(std::shared_ptr<IProduto> value) = 0;
};

}  // namespace zel
