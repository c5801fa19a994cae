#pragma once

#include <string>
#include <string_view>

namespace zel {

class TGeraNFeHelper {
  public:
    // Keeps, in order, the letters A-Z (either case), digits, blank and
    // ( ) + - . / : of a foreign id.
    static std::string LimparIdEstrangeiro(std::string_view texto);
};

}  // namespace zel
