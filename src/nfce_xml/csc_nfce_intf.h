#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// The branch's NFC-e security code (CSC) and its identifier at SEFAZ.
class ICSCNFCe : public virtual IBaseIntf {
  public:
    virtual int GetIdentificador() const = 0;
    virtual std::string GetCSC() const = 0;
    virtual void SetIdentificador(int value) = 0;
    virtual void SetCSC(std::string value) = 0;
};

}  // namespace zel
