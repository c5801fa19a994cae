#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

class IDistritoIBGE : public virtual IBaseIntf {
  public:
    virtual int GetDistritoId() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCidade() const = 0;
    virtual std::string GetNome() const = 0;
    virtual void SetDistritoId(int value) = 0;
    virtual void SetCidade(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual void SetNome(std::string value) = 0;
};

}  // namespace zel
