#pragma once

#include <memory>

#include "fiscal/nota_fiscal_pagamento_cartao_intf.h"
#include "fiscal/tipos_pgto_nfe_intf.h"
#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"

namespace zel {

// One way a consumer sale was paid (nota_fiscal_pgtos).
class INotaFiscalPagamento : public virtual IBaseIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual int GetNotaFiscalId() const = 0;
    virtual void SetNotaFiscalId(int value) = 0;
    virtual int GetNotaFiscalPgtoId() const = 0;
    virtual void SetNotaFiscalPgtoId(int value) = 0;
    virtual std::shared_ptr<ITiposPgtoNFe> GetTiposPgtoNFe() const = 0;
    virtual void SetTiposPgtoNFe(std::shared_ptr<ITiposPgtoNFe> value) = 0;
    virtual Currency GetValor() const = 0;
    virtual void SetValor(Currency value) = 0;
    // Amount handed over: above Valor when change is due.
    virtual Currency GetValorPago() const = 0;
    virtual void SetValorPago(Currency value) = 0;
    virtual bool GetCompoeTotalDiario() const = 0;
    virtual void SetCompoeTotalDiario(bool value) = 0;
    virtual std::shared_ptr<INotaFiscalPagamentoCartao> GetCartao() const = 0;
    virtual void SetCartao(std::shared_ptr<INotaFiscalPagamentoCartao> value) = 0;
};

}  // namespace zel
