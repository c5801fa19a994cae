#pragma once

// Enumerations of a fiscal operation and the stored letters they come from.

#include <cstddef>
#include <iterator>
#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

enum class TTipoOperacao { toEntrada, toSaida };
inline constexpr std::string_view kNomesTTipoOperacao[] = {"toEntrada", "toSaida"};
constexpr NomesDeEnum EnumNamesOf(TTipoOperacao) {
    return {"TTipoOperacao", kNomesTTipoOperacao};
}

enum class TValorNaoTributado { vntIsento, vntOutras, vntNenhum };
inline constexpr std::string_view kNomesTValorNaoTributado[] = {"vntIsento", "vntOutras",
                                                                "vntNenhum"};
constexpr NomesDeEnum EnumNamesOf(TValorNaoTributado) {
    return {"TValorNaoTributado", kNomesTValorNaoTributado};
}

enum class TTipoDestinatario { tdNenhum, tdCliente, tdFornecedor };
inline constexpr std::string_view kNomesTTipoDestinatario[] = {"tdNenhum", "tdCliente",
                                                               "tdFornecedor"};
constexpr NomesDeEnum EnumNamesOf(TTipoDestinatario) {
    return {"TTipoDestinatario", kNomesTTipoDestinatario};
}

enum class TTipoPreco { tpPreco1, tpPreco2, tpPreco3, tpPrecoFabrica };
inline constexpr std::string_view kNomesTTipoPreco[] = {"tpPreco1", "tpPreco2", "tpPreco3",
                                                        "tpPrecoFabrica"};
constexpr NomesDeEnum EnumNamesOf(TTipoPreco) {
    return {"TTipoPreco", kNomesTTipoPreco};
}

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
