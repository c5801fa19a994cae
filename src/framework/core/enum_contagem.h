#pragma once

// How many values a scoped enumeration declares, counted at compile time, so
// that a table of value names can be checked against the enumeration when
// either changes. Counts the named values 0, 1, 2, ... up to the first
// ordinal that has no name; enumerations here are dense from 0.

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zel {
namespace detail {

// GCC and Clang print a template value argument that has a name as
// "V = ns::E::name" and one that has none as "V = (ns::E)7".
template <auto V>
constexpr bool EnumeradorTemNome() {
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr auto pos = f.rfind("V = ");
    static_assert(pos != std::string_view::npos, "compiler not supported by the enum count");
    return f[pos + 4] != '(';
}

template <class E, std::size_t... I>
constexpr std::size_t ContarEnumeradores(std::index_sequence<I...>) {
    constexpr bool nomeados[] = {EnumeradorTemNome<static_cast<E>(I)>()...};
    std::size_t n = 0;
    while (n < sizeof...(I) && nomeados[n]) ++n;
    return n;
}

}  // namespace detail

// Up to 128 values; a scoped enum, so that every ordinal is a valid value.
template <class E>
requires std::is_enum_v<E> && (!std::is_convertible_v<E, std::underlying_type_t<E>>)
inline constexpr std::size_t kQuantidadeDeValores =
    detail::ContarEnumeradores<E>(std::make_index_sequence<128>{});

}  // namespace zel
