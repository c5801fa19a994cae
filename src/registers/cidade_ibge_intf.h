#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "framework/entity/persistent_class.h"

namespace zel {

class ICidadeIBGE : public virtual IPersistentIntf {
  public:
    virtual int GetCidadeId() const = 0;
    virtual std::string GetNomeCidade() const = 0;
    virtual std::string GetCodCidadeIbge() const = 0;
    virtual std::string GetUf() const = 0;
    virtual void SetCidadeId(int value) = 0;
    virtual void SetNomeCidade(std::string value) = 0;
    virtual void SetCodCidadeIbge(std::string value) = 0;
    virtual void SetUf(std::string value) = 0;
};

}  // namespace zel
