/*
 * Keeps the decimal digits of a text and computes a modulus-11 check digit over a digit string.
 */
#include "framework/util/util.h"

namespace zel {

std::string ApenasNumeros(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string DigitoModulo11(std::string_view numero) {
    int soma = 0, peso = 2;
    for (auto it = numero.rbegin(); it != numero.rend(); ++it) {
        if (*it < '0' || *it > '9') return "X";
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // For 123 the products from the right are 6, 6 and 4, summing to 16, remainder 5, digit 6. An
    // empty text gives 0.
    const int r = soma % 11;
    return r < 2 ? "0" : std::string(1, static_cast<char>('0' + (11 - r)));
}

}  // namespace zel
