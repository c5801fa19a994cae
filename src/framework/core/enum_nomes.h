#pragma once

// The names of a scoped enumeration's values and of its type, read from the
// enumeration itself at compile time: the one way this system gets them
// (the entities' XML form, messages), so that no table of names is written
// by hand beside an enum and none can fall out of step with it. The stored
// names are the enumerators' own identifiers ("snProcessada") and the type's
// identifier without namespaces ("TStatusNfe").
//
//   enum class TCor { corAzul, corVerde };
//   NomeDoValor(TCor::corVerde)      -> "corVerde"
//   ValorDoNome<TCor>("corAzul")     -> TCor::corAzul
//   kNomesDoEnum<TCor>               -> {"corAzul", "corVerde"}
//   kNomeDoTipoEnum<TCor>            -> "TCor"
//
// Enumerations here are dense from 0 (see enum_contagem.h); one with a
// named value past the first unnamed ordinal is refused at compile time.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/enum_contagem.h"

namespace zel {
namespace detail {

// The last identifier of the qualified name that ends the signature text
// ("... V = zel::TCor::corAzul]" or "... E = zel::TCor]").
constexpr std::string_view UltimoIdentificador(std::string_view assinatura,
                                               std::string_view marca) {
    auto inicio = assinatura.rfind(marca);
    if (inicio == std::string_view::npos) return {};
    inicio += marca.size();
    auto fim = assinatura.find_first_of("];", inicio);
    if (fim == std::string_view::npos) fim = assinatura.size();
    const std::string_view nome = assinatura.substr(inicio, fim - inicio);
    const auto dois = nome.rfind("::");
    return dois == std::string_view::npos ? nome : nome.substr(dois + 2);
}

template <auto V>
constexpr std::string_view NomeDoEnumerador() {
    static_assert(EnumeradorTemNome<V>(), "an unnamed ordinal has no name");
    return UltimoIdentificador(__PRETTY_FUNCTION__, "V = ");
}

template <class E>
constexpr std::string_view NomeDoTipo() {
    return UltimoIdentificador(__PRETTY_FUNCTION__, "E = ");
}

template <class E, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> TabelaDeNomes(std::index_sequence<I...>) {
    return {NomeDoEnumerador<static_cast<E>(I)>()...};
}

// Whether some ordinal from `inicio` up to 127 has a name: a gap in the values.
template <class E, std::size_t inicio, std::size_t... I>
constexpr bool TemNomeDepois(std::index_sequence<I...>) {
    return (EnumeradorTemNome<static_cast<E>(inicio + I)>() || ...);
}

}  // namespace detail

// The value names by ordinal.
template <class E>
requires std::is_enum_v<E> &&
    (!std::is_convertible_v<E, std::underlying_type_t<E>>)inline constexpr auto kNomesDoEnum = [] {
        constexpr std::size_t n = kQuantidadeDeValores<E>;
        if constexpr (n + 1 < 128)
            static_assert(
                !detail::TemNomeDepois<E, n + 1>(std::make_index_sequence<127 - n>{}),
                "the enumeration's values must be dense from 0 (a named value after a gap)");
        return detail::TabelaDeNomes<E>(std::make_index_sequence<n>{});
    }();

template <class E>
requires std::is_enum_v<E>
inline constexpr std::string_view kNomeDoTipoEnum = detail::NomeDoTipo<E>();

// The value's name; "" for an ordinal outside the enumeration.
template <class E>
constexpr std::string_view NomeDoValor(E valor) {
    const auto i = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(valor));
    return i < kNomesDoEnum<E>.size() ? kNomesDoEnum<E>[i] : std::string_view{};
}

// The value of that name (exact, case-sensitive), if the enumeration has one.
template <class E>
constexpr std::optional<E> ValorDoNome(std::string_view nome) {
    for (std::size_t i = 0; i < kNomesDoEnum<E>.size(); ++i)
        if (kNomesDoEnum<E>[i] == nome) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace zel
