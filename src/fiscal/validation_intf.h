#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// One validation message of a document: its group (0 identification,
// 1 emitter, 2 recipient, 3 items, 4 transport and additional data, 5 fiscal
// operation of an item), title, offending field (may be empty), description
// and the id of the offending party (branch, customer, product, operation
// or 0).
class IValidation : public virtual IBaseIntf {
  public:
    virtual int GetGrupo() const = 0;
    virtual std::string GetTitulo() const = 0;
    virtual std::string GetCampo() const = 0;
    virtual std::string GetDescricao() const = 0;
    virtual int GetIdParte() const = 0;
};

}  // namespace zel
