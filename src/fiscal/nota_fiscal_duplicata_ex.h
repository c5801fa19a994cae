#pragma once

#include <memory>
#include <string_view>

#include "fiscal/nota_fiscal_duplicata_ex_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TNotaFiscalDuplicataEx : public Entity<TNotaFiscalDuplicataEx>,
                               public virtual INotaFiscalDuplicataEx {
    using T = TNotaFiscalDuplicataEx;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalDuplicataEx";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Numero", &T::GetNumero, &T::SetNumero);
        p.Add("Vencimento", &T::GetVencimento, &T::SetVencimento);
        p.Add("Valor", &T::GetValor, &T::SetValor);
    }
    std::shared_ptr<INotaFiscalEx> GetNotaFiscalEx() const override { return FNota.lock(); }
    void SetNotaFiscalEx(const std::shared_ptr<INotaFiscalEx>& value) override { FNota = value; }
    std::int64_t GetNumero() const override { return FNumero; }
    void SetNumero(std::int64_t value) override { FNumero = value; }
    TDateTime GetVencimento() const override { return FVencimento; }
    void SetVencimento(TDateTime value) override { FVencimento = value; }
    Currency GetValor() const override { return FValor; }
    void SetValor(Currency value) override { FValor = value; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    std::weak_ptr<INotaFiscalEx> FNota;
    std::int64_t FNumero = 0;
    TDateTime FVencimento;
    Currency FValor;
};

}  // namespace zel
