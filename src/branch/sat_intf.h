#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

class ISAT : public virtual IBaseIntf {
  public:
    virtual int GetSatId() const = 0;
    virtual std::string GetNumeroSerie() const = 0;
    virtual std::string GetDescricao() const = 0;
    virtual void SetSatId(int value) = 0;
    virtual void SetNumeroSerie(std::string value) = 0;
    virtual void SetDescricao(std::string value) = 0;
};

}  // namespace zel
