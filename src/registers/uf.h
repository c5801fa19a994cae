#pragma once

#include <string>
#include <string_view>

namespace zel {

// The 27 state abbreviations and their IBGE codes.
class TUf {
  public:
    TUf() = delete;
    // The IBGE code of the abbreviation (exact, case-sensitive); -1 when absent.
    static int CodigoUF(std::string_view uf);
    // The abbreviation of the code; "" when absent.
    static std::string SiglaUF(int codigo);
    static bool UFValida(std::string_view uf);
};

}  // namespace zel
