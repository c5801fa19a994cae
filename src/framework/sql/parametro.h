#pragma once

#include <string>
#include <vector>

#include "framework/core/variant.h"

namespace zel {

// One input parameter of a statement: its name (without ":"), the data type
// it is bound with and its value (null binds SQL NULL).
struct Parametro {
    std::string Nome;
    TipoCampo Tipo = TipoCampo::Desconhecido;
    Variant Valor;
};

// Parameters in the order they are bound: the i-th goes to the i-th distinct
// name of the statement text, whatever the names are.
using Parametros = std::vector<Parametro>;

// Plain values as parameters: each bound with the natural type of its kind.
Parametros ParametrosDe(const std::vector<Variant>& valores);

}  // namespace zel
