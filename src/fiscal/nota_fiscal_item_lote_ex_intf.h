#pragma once

#include <memory>

#include "fiscal/lote_ex_intf.h"
#include "framework/entity/interfaces.h"

namespace zel {

class INotaFiscalItemEx;

// The quantity of an item taken from one stock lot.
class INotaFiscalItemLoteEx : public virtual IBaseIntf {
  public:
    virtual int GetNotaFiscalItemLoteId() const = 0;
    virtual void SetNotaFiscalItemLoteId(int value) = 0;
    // The item that holds the lot (not owned: the item owns its lots).
    virtual std::shared_ptr<INotaFiscalItemEx> GetNotaFiscalItem() const = 0;
    virtual void SetNotaFiscalItem(const std::shared_ptr<INotaFiscalItemEx>& value) = 0;
    virtual std::shared_ptr<ILoteEx> GetLote() const = 0;
    virtual void SetLote(std::shared_ptr<ILoteEx> value) = 0;
    virtual int GetQtde() const = 0;
    virtual void SetQtde(int value) = 0;
};

}  // namespace zel
