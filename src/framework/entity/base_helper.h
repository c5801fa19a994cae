#pragma once

#include <string>
#include <string_view>

namespace zel {

class TBaseHelper {
  public:
    // "&" first, then "'", "\"", "<" and ">" as their XML entities.
    static std::string EscapeXML(std::string_view text);

    TBaseHelper() = delete;
};

}  // namespace zel
