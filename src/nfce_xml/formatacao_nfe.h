#pragma once

#include <cstdint>
#include <string>

#include "framework/core/currency.h"

namespace zel {

// Number text of the fiscal XML: at least one integer digit, exactly `casas`
// decimals (0 to 10), "." as the decimal mark, a leading "-" for negatives,
// never the process locale. The value is rounded on the exact decimal
// expansion of the double, halves away from zero: the suite's stored
// documents were written that way, so 0.125 gives "0.13" while 1.0050 (whose
// double lies just below 1.005) gives "1.00". A value that rounds to zero is
// written without a sign.
std::string FormatarDecimal(double valor, int casas);
// Money goes through the double on purpose (see above).
inline std::string FormatarDecimal(Currency valor, int casas) {
    return FormatarDecimal(valor.ToDouble(), casas);
}
// An integer written with `casas` zero decimals ("3" -> "3.0000").
std::string FormatarInteiroDecimal(std::int64_t valor, int casas);
// Appends instead of returning, for the generator's hot path.
void AcrescentarDecimal(std::string& destino, double valor, int casas);

}  // namespace zel
