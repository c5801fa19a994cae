/*
 * Persists one lot share of a fiscal line. DeclareProperties binds the id and quantity to columns
 * and Lote as a property without a column. The item is reached only through a weak reference, so
 * lots never keep their owning item alive.
 */
#pragma once

#include <memory>
#include <string_view>

#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TNotaFiscalItemLoteEx : public Entity<TNotaFiscalItemLoteEx>,
                              public virtual INotaFiscalItemLoteEx {
    using T = TNotaFiscalItemLoteEx;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalItemLoteEx";
    // The back reference to the item is not a property: the XML form of the
    // item already holds its lots.
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("NotaFiscalItemLoteId", &T::GetNotaFiscalItemLoteId, &T::SetNotaFiscalItemLoteId)
            .Coluna("nota_fiscal_item_lote_id");
        p.Add("Lote", &T::GetLote, &T::SetLote);
        p.Add("Qtde", &T::GetQtde, &T::SetQtde).Coluna("qtde");
    }
    int GetNotaFiscalItemLoteId() const override { return FId; }
    void SetNotaFiscalItemLoteId(int value) override { FId = value; }
    // Null when no item was set or the item has already been destroyed.
    std::shared_ptr<INotaFiscalItemEx> GetNotaFiscalItem() const override { return FItem.lock(); }
    void SetNotaFiscalItem(const std::shared_ptr<INotaFiscalItemEx>& value) override {
        FItem = value;
    }
    // Returns the shared lot pointer, so several lines can refer to the same lot object.
    std::shared_ptr<ILoteEx> GetLote() const override { return FLote; }
    void SetLote(std::shared_ptr<ILoteEx> value) override { FLote = std::move(value); }
    int GetQtde() const override { return FQtde; }
    void SetQtde(int value) override { FQtde = value; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    // Both start at zero until loaded or set.
    int FId = 0, FQtde = 0;
    std::weak_ptr<INotaFiscalItemEx> FItem;
    std::shared_ptr<ILoteEx> FLote;
};

}  // namespace zel
