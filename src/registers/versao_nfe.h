#pragma once

// The NF-e layout a branch emits, and the switches that choose the SEFAZ
// authoriser: what the web-service choice needs from a branch's NF-e
// configuration, so that the state tables do not depend on the branch layer.

#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

// 0 = layout "2.00", 1 = layout "3.10".
enum class TVersaoNFe { vn200, vn310 };

class IConfigWebService {
  public:
    virtual ~IConfigWebService() = default;
    virtual bool GetContingenciaScan() const = 0;
    virtual bool GetContingenciaSvc() const = 0;
    virtual TVersaoNFe GetVersaoNFe() const = 0;

  protected:
    IConfigWebService() = default;
    IConfigWebService(const IConfigWebService&) = default;
    IConfigWebService& operator=(const IConfigWebService&) = default;
};

}  // namespace zel
