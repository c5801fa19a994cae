#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "framework/entity/interfaces.h"

namespace zel {

enum class TTipoSolucaoTef { stOutros, stDTef, stSitef, stPayGo };

enum class TStatusCredenciadoraTEF { sctNaoDefinida, sctMapeada, sctNaoMapeada, sctNaoCatalogada };

// The accrediting company of a card transaction, as far as the card needs it.
class ICredenciadoraTEF : public virtual IBaseIntf {
  public:
    virtual TTipoSolucaoTef GetSolucaoTef() const = 0;
    virtual void SetSolucaoTef(TTipoSolucaoTef value) = 0;
    virtual int GetCredencTefId() const = 0;
    virtual void SetCredencTefId(int value) = 0;
    virtual TStatusCredenciadoraTEF GetStatus() const = 0;
    virtual void SetStatus(TStatusCredenciadoraTEF value) = 0;
    virtual std::string GetCNPJ() const = 0;
    virtual void SetCNPJ(std::string value) = 0;
};

}  // namespace zel
