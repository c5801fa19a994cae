#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace zel {

// Enumerations of the product register, with the readings of their stored
// letters. A letter reading looks at the first character of the text as
// stored, upper-cased: a leading blank falls to the default.

// The ordinal is written as modBCST.
enum class TListaMedicamento { lmOutras, lmNegativa, lmPositiva, lmNeutra, lmTodas };
// "N", "O", "P", "T", "U"; anything else lmOutras.
TListaMedicamento ListaDaLetra(const std::optional<std::string>& texto);

enum class TTipoProduto { tpProduto, tpOutros, tpServico, tpConsumo };
// "P", "S", "C"; anything else tpOutros.
TTipoProduto TipoProdutoDaLetra(const std::optional<std::string>& texto);

enum class TProdutoInativo { piAtivo, piInativo };
// Empty or "N": active; any other letter: inactive.
TProdutoInativo InativoDaLetra(const std::optional<std::string>& texto);

enum class TTipoMedicamento { tmNenhum, tmReferencia, tmGenerico, tmSimilar, tmOutros };
// Empty: tmNenhum; "E", "G", "S", "O"; any other letter tmReferencia.
TTipoMedicamento TipoMedicamentoDaLetra(const std::optional<std::string>& texto);

// The stored letter code of a list ("P", "N", "U", else "O"), as the
// tax-substitution settings name it.
std::string LetraDaListaST(TListaMedicamento lista);

}  // namespace zel
