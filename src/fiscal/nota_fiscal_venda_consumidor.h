#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"

namespace zel {

class TNotaFiscalVendaConsumidor : public Entity<TNotaFiscalVendaConsumidor, TNotaFiscalEx>,
                                   public virtual INotaFiscalVendaConsumidor {
    using T = TNotaFiscalVendaConsumidor;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalVendaConsumidor";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Cliente", &T::GetCliente, &T::SetCliente);
        p.Add("LocalEntrega", &T::GetLocalEntrega, &T::SetLocalEntrega);
        p.ReadOnly("Pagamentos", &T::GetPagamentos);
        p.Add("JustContingencia", &T::GetJustContingencia, &T::SetJustContingencia);
        p.Add("IdentificacaoDestinatarioNFe", &T::GetIdentificacaoDestinatarioNFe,
              &T::SetIdentificacaoDestinatarioNFe);
        p.Add("TotalServicosRemovidos", &T::GetTotalServicosRemovidos,
              &T::SetTotalServicosRemovidos);
        p.Add("NFCePagaComTEFnoECF", &T::GetNFCePagaComTEFnoECF, &T::SetNFCePagaComTEFnoECF);
    }

    TNotaFiscalVendaConsumidor();

    std::shared_ptr<ICliente> GetCliente() const override { return FCliente; }
    void SetCliente(std::shared_ptr<ICliente> value) override { FCliente = std::move(value); }
    std::shared_ptr<IBaseList> GetPagamentos() const override { return FPagamentos; }
    std::shared_ptr<INotaFiscalLocalEntrega> GetLocalEntrega() const override {
        return FLocalEntrega;
    }
    void SetLocalEntrega(std::shared_ptr<INotaFiscalLocalEntrega> value) override {
        FLocalEntrega = std::move(value);
    }
    std::shared_ptr<ICSCNFCe> GetCSCNFCe() const override { return FCSCNFCe; }
    void SetCSCNFCe(std::shared_ptr<ICSCNFCe> value) override { FCSCNFCe = std::move(value); }
    std::string GetJustContingencia() const override { return FJustContingencia; }
    void SetJustContingencia(std::string value) override { FJustContingencia = std::move(value); }
    Currency GetTotalTiposPagto() const override;
    Currency GetTroco() const override;
    std::shared_ptr<IIdentificacaoDestinatarioNFe> GetIdentificacaoDestinatarioNFe()
        const override {
        return FIdentificacao;
    }
    void SetIdentificacaoDestinatarioNFe(
        std::shared_ptr<IIdentificacaoDestinatarioNFe> value) override {
        FIdentificacao = std::move(value);
    }
    std::string GetIdEstrangeiroDest() const override { return ""; }
    std::string GetCPFDest() const override { return ""; }
    Currency GetTotalServicosRemovidos() const override { return FTotalServicosRemovidos; }
    void SetTotalServicosRemovidos(Currency value) override { FTotalServicosRemovidos = value; }
    bool GetNFCePagaComTEFnoECF() const override { return FNFCePagaComTEFnoECF; }
    void SetNFCePagaComTEFnoECF(bool value) override { FNFCePagaComTEFnoECF = value; }

    // The recipient reads this kind does not support answer the empty text
    // (the generator asks InscrDest of every consumer sale).
    std::string GetCnpjDest() const override { return ""; }
    std::string GetInscrDest() const override { return ""; }
    std::string GetRazaoDest() const override { return ""; }
    std::string GetUfDest() const override { return ""; }
    std::string GetBairroDest() const override { return ""; }
    std::string GetCepDest() const override { return ""; }
    std::string GetCidadeDest() const override { return ""; }
    std::string GetEnderDest() const override { return ""; }
    std::string GetTelefoneDest() const override { return ""; }
    // Nothing reads it for a consumer sale: the customer's number, or 0.
    int GetNumDest() const override { return FCliente ? FCliente->GetNumero() : 0; }
    std::shared_ptr<ICidadeIBGE> GetCodMunIBGEDest() const override { return nullptr; }
    int GetIdDest() const override { return FCliente ? FCliente->GetClientes_Id() : 0; }
    std::string GetRazaoEmit() const override;
    int GetVersaoLayout() const override;
    int IndIEDest() const override { return 9; }
    bool IsInterestadual() const override { return false; }
    // Raises with the message of the first sale rule broken.
    void Validate() const override;
    bool IsValid() const override { return true; }

  protected:
    void ValidarDestinatario(IBaseList& m) const override;

  private:
    std::shared_ptr<ICliente> FCliente;
    std::shared_ptr<INotaFiscalLocalEntrega> FLocalEntrega;
    std::shared_ptr<IBaseList> FPagamentos = TFactory::NewList();
    std::shared_ptr<ICSCNFCe> FCSCNFCe;
    std::string FJustContingencia;
    std::shared_ptr<IIdentificacaoDestinatarioNFe> FIdentificacao;
    Currency FTotalServicosRemovidos;
    bool FNFCePagaComTEFnoECF = false;
};

}  // namespace zel
