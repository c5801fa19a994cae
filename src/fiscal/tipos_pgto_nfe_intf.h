#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// A payment means of the national layout as configured in tipospgto_nfe.
class ITiposPgtoNFe : public virtual IBaseIntf {
  public:
    virtual int GetTiposPgtoNFeId() const = 0;
    virtual void SetTiposPgtoNFeId(int value) = 0;
    virtual std::string GetCodMeioPgto() const = 0;  // tPag
    virtual void SetCodMeioPgto(std::string value) = 0;
    virtual std::string GetDescricao() const = 0;
    virtual void SetDescricao(std::string value) = 0;
    // Credit (3) or debit (4) card.
    virtual bool GetIsCartao() const = 0;
};

}  // namespace zel
