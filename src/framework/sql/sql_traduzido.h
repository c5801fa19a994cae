#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// A statement written with the suite's ":name" parameters, rewritten for the
// server's "?" placeholders. Names are matched without regard to case.
struct SqlTraduzido {
    std::string Texto;                // ":name" replaced by "?"
    std::vector<std::string> Nomes;   // distinct names, in order of first appearance
    std::vector<std::size_t> Marcas;  // for each "?", the index of its name in Nomes
};

// Finds ":name" (letters, digits, "_") outside quoted texts, quoted
// identifiers and comments; "::" and ":=" stay as they are.
SqlTraduzido TraduzirParametros(std::string_view sql);

}  // namespace zel
