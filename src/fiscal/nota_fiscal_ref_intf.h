#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

// What a referenced document is: a fiscal document (electronic, when it has
// a 44-character key, else on paper), a reference by key alone (written only
// while the technical note 2015.002 applies) or a fiscal-printer coupon.
enum class TTipoNotaRef { tnrNotaFiscal, tnrSomenteChave, tnrCupomFiscal };

// One document that a fiscal document refers to (its NotasRef list; the
// layout's NFref group).
class INotaFiscalRef : public virtual IBaseIntf {
  public:
    virtual TTipoNotaRef GetTipo() const = 0;
    virtual void SetTipo(TTipoNotaRef value) = 0;
    // Electronic document: its access key.
    virtual std::string GetChave() const = 0;
    virtual void SetChave(std::string value) = 0;
    // Coupon: the printer's number and the coupon's sequence number (COO).
    virtual std::string GetNumeroEcf() const = 0;
    virtual void SetNumeroEcf(std::string value) = 0;
    virtual std::string GetCoo() const = 0;
    virtual void SetCoo(std::string value) = 0;
    // Paper document: the issuer's city (its state gives the state code),
    // date, CNPJ as stored, series and number.
    virtual std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const = 0;
    virtual void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual TDateTime GetDataEmissao() const = 0;
    virtual void SetDataEmissao(TDateTime value) = 0;
    virtual std::string GetCnpj() const = 0;
    virtual void SetCnpj(std::string value) = 0;
    virtual std::string GetSerie() const = 0;
    virtual void SetSerie(std::string value) = 0;
    virtual int GetNumNota() const = 0;
    virtual void SetNumNota(int value) = 0;
};

}  // namespace zel
