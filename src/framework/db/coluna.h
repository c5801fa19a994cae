#pragma once

#include <string>

#include "framework/core/variant.h"

namespace zel {

// A result column: its name and the kind of value it holds.
struct Coluna {
    std::string Nome;
    TipoCampo Tipo = TipoCampo::String;
    unsigned Decimais = 0;  // digits after the point, for decimal columns
};

}  // namespace zel
