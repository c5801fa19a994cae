#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

class IConfigEmissaoDigitalNFCe : public virtual IBaseIntf {
  public:
    virtual bool GetHomologacao() const = 0;
    virtual void SetHomologacao(bool value) = 0;
};

}  // namespace zel
