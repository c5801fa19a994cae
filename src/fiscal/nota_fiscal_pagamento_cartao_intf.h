/*
 * Declares the card data of a payment line as paired getters and setters, plus a getter-only brand
 * name and an acquirer held by shared pointer.
 */
#pragma once

#include <memory>
#include <string>

#include "fiscal/credenciadora_tef_intf.h"
#include "framework/entity/interfaces.h"

namespace zel {

// Card data of a payment line (nota_fiscal_pgtos_cartao).
class INotaFiscalPagamentoCartao : public virtual IBaseIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual int GetNotaFiscalId() const = 0;
    virtual void SetNotaFiscalId(int value) = 0;
    // Matches the payment line's own pgto id, stored in the same column.
    virtual int GetNotaFiscalPgtoId() const = 0;
    virtual void SetNotaFiscalPgtoId(int value) = 0;
    virtual int GetTiposPgtoNFeId() const = 0;
    virtual void SetTiposPgtoNFeId(int value) = 0;
    virtual int GetTipoIntegracao() const = 0;  // tpIntegra
    virtual void SetTipoIntegracao(int value) = 0;
    virtual std::string GetNsu() const = 0;  // cAut
    virtual void SetNsu(std::string value) = 0;
    virtual int GetBandeira() const = 0;  // tBand: 1-4, 99 other
    virtual void SetBandeira(int value) = 0;
    // No setter: the implementation derives the name from GetBandeira, with "Outros" for any code
    // outside 1-4.
    virtual std::string GetNomeBandeira() const = 0;
    virtual std::shared_ptr<ICredenciadoraTEF> GetCredenciadora() const = 0;
    virtual void SetCredenciadora(std::shared_ptr<ICredenciadoraTEF> value) = 0;
};

}  // namespace zel
