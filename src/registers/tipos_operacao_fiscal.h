#pragma once

// Enumerations of a fiscal operation and the stored letters they come from.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

enum class TTipoOperacao { toEntrada, toSaida };

enum class TValorNaoTributado { vntIsento, vntOutras, vntNenhum };

enum class TTipoDestinatario { tdNenhum, tdCliente, tdFornecedor };

enum class TTipoPreco { tpPreco1, tpPreco2, tpPreco3, tpPrecoFabrica };

// The whole stored text decides, ignoring letter case; anything else gives
// the default named.
// "E" toEntrada, "S" toSaida; default toEntrada.
TTipoOperacao LetraParaTipoOperacao(std::string_view texto);
// "I" vntIsento, "O" vntOutras; default vntNenhum.
TValorNaoTributado LetraParaValorNaoTributado(std::string_view texto);
// "C" tdCliente, "F" tdFornecedor; default tdNenhum.
TTipoDestinatario LetraParaTipoDestinatario(std::string_view texto);
// "1", "2", "3", "C" tpPrecoFabrica; default tpPreco1.
TTipoPreco LetraParaTipoPreco(std::string_view texto);

}  // namespace zel
