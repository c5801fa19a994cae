/*
 * Persists one payment line of a fiscal document, keyed by branch, document and payment id.
 * DeclareProperties maps the scalar fields to columns and stores CompoeTotalDiario through
 * ColunaFlagSN instead of a plain column. TiposPgtoNFe and Cartao are declared as properties
 * without columns, held as shared references to other entities.
 */
#pragma once

#include <memory>
#include <string_view>

#include "fiscal/nota_fiscal_pagamento_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TNotaFiscalPagamento : public Entity<TNotaFiscalPagamento>,
                             public virtual INotaFiscalPagamento {
    using T = TNotaFiscalPagamento;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalPagamento";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("FilialId", &T::GetFilialId, &T::SetFilialId).Coluna("filial_id");
        p.Add("NotaFiscalId", &T::GetNotaFiscalId, &T::SetNotaFiscalId).Coluna("nota_fiscal_id");
        // The column is plural (nota_fiscal_pgtos_id), unlike the property; the card record
        // declares the same column name.
        p.Add("NotaFiscalPgtoId", &T::GetNotaFiscalPgtoId, &T::SetNotaFiscalPgtoId)
            .Coluna("nota_fiscal_pgtos_id");
        p.Add("TiposPgtoNFe", &T::GetTiposPgtoNFe, &T::SetTiposPgtoNFe);
        p.Add("Valor", &T::GetValor, &T::SetValor).Coluna("valor");
        p.Add("ValorPago", &T::GetValorPago, &T::SetValorPago).Coluna("valor_pago");
        p.Add("CompoeTotalDiario", &T::GetCompoeTotalDiario, &T::SetCompoeTotalDiario)
            .ColunaFlagSN("compoe_total_diario");
        p.Add("Cartao", &T::GetCartao, &T::SetCartao);
    }

    int GetFilialId() const override { return FFilialId; }
    void SetFilialId(int value) override { FFilialId = value; }
    int GetNotaFiscalId() const override { return FNotaFiscalId; }
    void SetNotaFiscalId(int value) override { FNotaFiscalId = value; }
    int GetNotaFiscalPgtoId() const override { return FNotaFiscalPgtoId; }
    void SetNotaFiscalPgtoId(int value) override { FNotaFiscalPgtoId = value; }
    // Returns the shared pointer itself, so changes made through it reach the payment type object
    // this line holds.
    std::shared_ptr<ITiposPgtoNFe> GetTiposPgtoNFe() const override { return FTiposPgtoNFe; }
    void SetTiposPgtoNFe(std::shared_ptr<ITiposPgtoNFe> value) override {
        FTiposPgtoNFe = std::move(value);
    }
    Currency GetValor() const override { return FValor; }
    void SetValor(Currency value) override { FValor = value; }
    Currency GetValorPago() const override { return FValorPago; }
    void SetValorPago(Currency value) override { FValorPago = value; }
    bool GetCompoeTotalDiario() const override { return FCompoeTotalDiario; }
    void SetCompoeTotalDiario(bool value) override { FCompoeTotalDiario = value; }
    // Null until a card record is set.
    std::shared_ptr<INotaFiscalPagamentoCartao> GetCartao() const override { return FCartao; }
    void SetCartao(std::shared_ptr<INotaFiscalPagamentoCartao> value) override {
        FCartao = std::move(value);
    }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    // Ids start at zero and amounts at Currency's default, so an unloaded line reads as an empty
    // one.
    int FFilialId = 0, FNotaFiscalId = 0, FNotaFiscalPgtoId = 0;
    std::shared_ptr<ITiposPgtoNFe> FTiposPgtoNFe;
    Currency FValor, FValorPago;
    // A new line starts with this flag off.
    bool FCompoeTotalDiario = false;
    std::shared_ptr<INotaFiscalPagamentoCartao> FCartao;
};

}  // namespace zel
