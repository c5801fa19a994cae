/*
 * Converts bytes to and from hexadecimal text, two digits per byte with the high nibble first.
 */
#include "framework/core/hex.h"

namespace zel {
namespace {

// Gives the value 0..15 of one digit in either case, or -1 for any other character.
int ValorDigitoHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string BytesParaHex(std::string_view bytes, bool maiusculas) {
    const char* digitos = maiusculas ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string r;
    r.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        // The high nibble comes first, so byte 0x3A gives "3a" or "3A".
        r += digitos[c >> 4];
        r += digitos[c & 0x0F];
    }
    return r;
}

std::optional<std::string> HexParaBytes(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // The loop stops before a lone last digit. An empty text gives an empty string, not nullopt.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int alto = ValorDigitoHex(hex[i]);
        const int baixo = ValorDigitoHex(hex[i + 1]);
        if (alto < 0 || baixo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(alto * 16 + baixo));
    }
    return bytes;
}

}  // namespace zel
