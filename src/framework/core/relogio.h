#pragma once

#include "framework/core/datetime.h"

namespace zel {

// The one source of "now" for the whole system (certificate validity, the
// technical-note date, access keys, file names). Tests install their own.
class IRelogio {
  public:
    virtual ~IRelogio() = default;
    virtual TDateTime Agora() const = 0;  // local wall-clock time
};

}  // namespace zel
