#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_entrada_intf.h"
#include "fiscal/nota_fiscal_ex.h"

namespace zel {

// Registered as "NotaFiscalEntrada". With no supplier register here, the
// recipient reads answer the CNPJ, registration and name stored on the
// document and nothing else; there is no party to check.
class TNotaFiscalEntrada : public Entity<TNotaFiscalEntrada, TNotaFiscalEx>,
                           public virtual INotaFiscalEntrada {
    using T = TNotaFiscalEntrada;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalEntrada";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Fornecedor", &T::GetFornecedor, &T::SetFornecedor);
    }

    TNotaFiscalEntrada();

    std::shared_ptr<IBaseIntf> GetFornecedor() const override { return FFornecedor; }
    void SetFornecedor(std::shared_ptr<IBaseIntf> value) override {
        FFornecedor = std::move(value);
    }

    std::string GetCnpjDest() const override { return CnpjDestArmazenado(); }
    std::string GetInscrDest() const override { return InscrDestArmazenada(); }
    std::string GetRazaoDest() const override { return RazaoDestArmazenada(); }
    int GetIdDest() const override { return 0; }
    std::string GetEnderDest() const override { return ""; }
    int GetNumDest() const override { return 0; }
    std::string GetBairroDest() const override { return ""; }
    std::shared_ptr<ICidadeIBGE> GetCodMunIBGEDest() const override { return nullptr; }
    std::string GetCidadeDest() const override { return ""; }
    std::string GetUfDest() const override { return ""; }
    std::string GetCepDest() const override { return ""; }
    std::string GetTelefoneDest() const override { return ""; }

  protected:
    void ValidarDestinatario(IBaseList&) const override {}

  private:
    std::shared_ptr<IBaseIntf> FFornecedor;
};

}  // namespace zel
