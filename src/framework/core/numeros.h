#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"

namespace zel {

// The whole text (blanks around it allowed, an optional "+") as a number of
// type T: nullopt for anything else, out-of-range values included. Reads
// "." as the decimal mark whatever the process locale.
template <class T>
[[nodiscard]] std::optional<T> LerNumero(std::string_view texto) {
    const std::string_view t = Aparar(texto);
    const char* inicio = t.data();
    const char* fim = t.data() + t.size();
    if (inicio != fim && *inicio == '+') ++inicio;
    T v{};
    const auto [p, ec] = std::from_chars(inicio, fim, v);
    if (inicio == fim || ec != std::errc() || p != fim) return std::nullopt;
    return v;
}

// LerNumero for a text that must hold an integer: raises zel::Exception
// "'<texto>' não é um valor inteiro válido." (with " (<onde>)" before the
// period when given) for anything else.
template <class T = int>
[[nodiscard]] T LerInteiro(std::string_view texto, std::string_view onde = {}) {
    static_assert(std::is_integral_v<T>);
    if (const auto v = LerNumero<T>(texto)) return *v;
    throw Exception("'" + std::string(texto) + "' não é um valor inteiro válido" +
                    (onde.empty() ? std::string() : " (" + std::string(onde) + ")") + ".");
}

// Appends `valor` in decimal, zero-filled to at least `largura` characters
// with the sign counted in them, as printf's "%0*lld" writes it.
inline void AcrescentarComZeros(std::string& saida, long long valor, int largura) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, valor);
    std::string_view d(b, static_cast<std::size_t>(r.ptr - b));
    const std::size_t n = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    const std::size_t zeros = n > d.size() ? n - d.size() : 0;
    if (valor < 0) {
        saida += '-';
        d.remove_prefix(1);
    }
    saida.append(zeros, '0');
    saida.append(d);
}

// Up to 15 significant digits in the shortest general form, "." as the
// decimal mark whatever the process locale.
inline std::string TextoDouble(double d) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

}  // namespace zel
