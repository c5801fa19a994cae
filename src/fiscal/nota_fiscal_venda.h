#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/nota_fiscal_venda_intf.h"

namespace zel {

// Registered as "NotaFiscalVenda". Without a customer the names, CNPJ and
// registration are the texts stored on the document and the rest is empty.
class TNotaFiscalVenda : public Entity<TNotaFiscalVenda, TNotaFiscalEx>,
                         public virtual INotaFiscalVenda {
    using T = TNotaFiscalVenda;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalVenda";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Cliente", &T::GetCliente, &T::SetCliente);
    }

    TNotaFiscalVenda();

    std::shared_ptr<ICliente> GetCliente() const override { return FCliente; }
    void SetCliente(std::shared_ptr<ICliente> value) override { FCliente = std::move(value); }

    std::string GetCnpjDest() const override;
    std::string GetInscrDest() const override;
    std::string GetRazaoDest() const override;
    int GetIdDest() const override;
    std::string GetEnderDest() const override;
    int GetNumDest() const override;
    std::string GetBairroDest() const override;
    std::shared_ptr<ICidadeIBGE> GetCodMunIBGEDest() const override;
    std::string GetCidadeDest() const override;
    std::string GetUfDest() const override;
    std::string GetCepDest() const override;
    std::string GetTelefoneDest() const override;
    int IndIEDest() const override;

  protected:
    // The customer checks of the consumer sale; the city they resolve
    // becomes CodMunIBGEDest.
    void ValidarDestinatario(IBaseList& m) const override;

  private:
    std::shared_ptr<ICliente> FCliente;
    mutable std::shared_ptr<ICidadeIBGE> FCodMunIBGEDestResolvido;
};

}  // namespace zel
