#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// A service of the national service list (the ABRASF classification of the
// municipal service tax), which a service line of a document may carry.
class IServicosAbrasf : public virtual IBaseIntf {
  public:
    virtual int GetServicosAbrasfId() const = 0;
    virtual void SetServicosAbrasfId(int value) = 0;
    // The list item, as "14.01".
    virtual std::string GetCodigo() const = 0;
    virtual void SetCodigo(std::string value) = 0;
    virtual std::string GetDescricao() const = 0;
    virtual void SetDescricao(std::string value) = 0;
};

}  // namespace zel
