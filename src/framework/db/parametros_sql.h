#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/variant.h"
#include "framework/sql/parametro.h"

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

// Named parameters (a statement builder's) put in the positional order of
// the statement's distinct names: each name takes the first parameter of
// that name (any case). Throws zel::Exception when a name has none;
// parameters the text does not use are left out.
Parametros ParametrosPorNome(std::string_view sql, const Parametros& nomeados);

// Plain values as parameters: each bound with the natural type of its kind.
Parametros ParametrosDe(const std::vector<Variant>& valores);

}  // namespace zel
