/*
 * Validates the whole input as UTF-8 first, then maps each decoded code point to one byte,
 * stopping at the first code point that has no byte.
 */
#include "emission/gravacao/texto_cp1252.h"

#include <cstdio>

#include "framework/core/encoding.h"

namespace zel {

std::string Utf8ParaCp1252Estrito(std::string_view utf8) {
    if (!Utf8Valido(utf8))
        throw ETextoForaDoCp1252("O XML não é um texto UTF-8 válido e não pode ser gravado.");
    const std::u32string texto = DecodificarUtf8(utf8);
    std::string bytes;
    bytes.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const int b = CodePointParaCp1252(texto[i]);
        if (b < 0) {
            char codigo[16];
            // i + 1 counts code points from 1, not bytes, so the fourth character is position 4
            // whatever its UTF-8 length.
            std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(texto[i]));
            throw ETextoForaDoCp1252(
                "O XML contém o caractere " + std::string(codigo) + " (posição " +
                std::to_string(i + 1) +
                "), que a codificação Windows-1252 do banco não representa; nada foi gravado.");
        }
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

}  // namespace zel
