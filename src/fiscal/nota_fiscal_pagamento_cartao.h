/*
 * Persists the card details of a payment line: branch, document and payment ids, the payment type
 * id, the integration kind, NSU, brand code and acquirer. DeclareProperties registers NomeBandeira
 * as read-only, because it is derived from the brand code by a switch. It declares the acquirer as
 * a property without a column. A new record's brand code is 99, which reads as "Outros".
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_pagamento_cartao_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TNotaFiscalPagamentoCartao : public Entity<TNotaFiscalPagamentoCartao>,
                                   public virtual INotaFiscalPagamentoCartao {
    using T = TNotaFiscalPagamentoCartao;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalPagamentoCartao";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("FilialId", &T::GetFilialId, &T::SetFilialId).Coluna("filial_id");
        p.Add("NotaFiscalId", &T::GetNotaFiscalId, &T::SetNotaFiscalId).Coluna("nota_fiscal_id");
        p.Add("NotaFiscalPgtoId", &T::GetNotaFiscalPgtoId, &T::SetNotaFiscalPgtoId)
            .Coluna("nota_fiscal_pgtos_id");
        p.Add("TiposPgtoNFeId", &T::GetTiposPgtoNFeId, &T::SetTiposPgtoNFeId)
            .Coluna("tipospgto_nfe_id");
        // TipoIntegracao and Bandeira are plain ints, and no range is checked when they are set.
        p.Add("TipoIntegracao", &T::GetTipoIntegracao, &T::SetTipoIntegracao)
            .Coluna("tipo_integracao");
        p.Add("Nsu", &T::GetNsu, &T::SetNsu).Coluna("nsu");
        p.Add("Bandeira", &T::GetBandeira, &T::SetBandeira).Coluna("bandeira");
        // Only a getter is registered, so loading never writes this name; it always follows
        // Bandeira.
        p.ReadOnly("NomeBandeira", &T::GetNomeBandeira);
        // No column: the acquirer is another entity held by shared pointer.
        p.Add("Credenciadora", &T::GetCredenciadora, &T::SetCredenciadora);
    }

    int GetFilialId() const override { return FFilialId; }
    void SetFilialId(int value) override { FFilialId = value; }
    int GetNotaFiscalId() const override { return FNotaFiscalId; }
    void SetNotaFiscalId(int value) override { FNotaFiscalId = value; }
    int GetNotaFiscalPgtoId() const override { return FNotaFiscalPgtoId; }
    void SetNotaFiscalPgtoId(int value) override { FNotaFiscalPgtoId = value; }
    int GetTiposPgtoNFeId() const override { return FTiposPgtoNFeId; }
    void SetTiposPgtoNFeId(int value) override { FTiposPgtoNFeId = value; }
    int GetTipoIntegracao() const override { return FTipoIntegracao; }
    void SetTipoIntegracao(int value) override { FTipoIntegracao = value; }
    std::string GetNsu() const override { return FNsu; }
    void SetNsu(std::string value) override { FNsu = std::move(value); }
    int GetBandeira() const override { return FBandeira; }
    void SetBandeira(int value) override { FBandeira = value; }
    // Codes 1 to 4 have fixed names. Any other value, such as 0 or the default 99, gives "Outros".
    std::string GetNomeBandeira() const override {
        switch (FBandeira) {
            case 1:
                return "Visa";
            case 2:
                return "Mastercard";
            case 3:
                return "American Express";
            case 4:
                return "Sorocred";
            default:
                return "Outros";
        }
    }
    std::shared_ptr<ICredenciadoraTEF> GetCredenciadora() const override { return FCredenciadora; }
    void SetCredenciadora(std::shared_ptr<ICredenciadoraTEF> value) override {
        FCredenciadora = std::move(value);
    }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FFilialId = 0, FNotaFiscalId = 0, FNotaFiscalPgtoId = 0, FTiposPgtoNFeId = 0;
    int FTipoIntegracao = 0;
    std::string FNsu;
    // 99 is the code outside 1-4 that the interface documents as other, so a new record names its
    // brand "Outros".
    int FBandeira = 99;
    std::shared_ptr<ICredenciadoraTEF> FCredenciadora;
};

}  // namespace zel
