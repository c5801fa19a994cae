#pragma once

#include <string>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"

namespace zel {

std::string DataSql(TDateTime data, bool comAspas);
std::string DataHoraSql(TDateTime dataHora, bool comAspas);
std::string DataCompacta(TDateTime data, bool comAspas);
// Number texts never depend on the process locale. Two decimals are rounded
// half away from zero on the exact value of the double; NaN and infinities
// throw zel::Exception.
// "1234.50", "-0.13"; "." as decimal mark.
std::string ValorSql(double valor);
// Shortest plain form of the amount, "." as decimal mark: "12.5", "3".
std::string MoedaSql(Currency valor);
// "1.234.567,89" with the Brazilian separators (the suite's machines are
// pt-BR): "." for thousands, "," for decimals. A negative value is
// "-1,50", or "(1,50)" when `negativoEntreParenteses`.
std::string ValorFormatado(double valor, bool negativoEntreParenteses);
// Rounds to whole cents, ties to even.
Currency ArredondarCentavos(Currency valor);
// One character naming a branch in lojas_leram columns (1 "*", 2-9, A-Z,
// "@#$&+-!()={}[]<>;:", a-z). Throws zel::Exception above 79 and below 1.
std::string MarcaLojasLeram(int filialId);

}  // namespace zel
