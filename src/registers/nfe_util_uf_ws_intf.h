#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

class INFeUtilUFWS : public virtual IBaseIntf {
  public:
    virtual std::string GetUf() const = 0;
    virtual std::string GetWsContingenciaScan() const = 0;
    virtual std::string GetWsContingenciaSvc() const = 0;
    virtual std::string GetWsEmissaoCce() const = 0;
    virtual std::string GetWsEmissaoManifDest() const = 0;
    virtual std::string GetWsEmissaoNfce() const = 0;
    virtual std::string GetWsEmissaoNfe() const = 0;
    virtual std::string GetWsInutilizacaoNumeroNfe() const = 0;
    virtual void SetUf(std::string value) = 0;
    virtual void SetWsContingenciaScan(std::string value) = 0;
    virtual void SetWsContingenciaSvc(std::string value) = 0;
    virtual void SetWsEmissaoCce(std::string value) = 0;
    virtual void SetWsEmissaoManifDest(std::string value) = 0;
    virtual void SetWsEmissaoNfce(std::string value) = 0;
    virtual void SetWsEmissaoNfe(std::string value) = 0;
    virtual void SetWsInutilizacaoNumeroNfe(std::string value) = 0;
};

}  // namespace zel
