/*
 * Converts between UTF-8, code points and Windows-1252 bytes. SequenciaUtf8 is the one strict
 * UTF-8 reader. DecodificarUtf8 reads a byte it rejects as Windows-1252, Utf8Valido stops at the
 * first rejection, and Utf8ParaCp1252Estrito raises on it. The kHigh table serves both directions
 * for the bytes 0x80..0x9F, and every other byte maps to the code point of the same number.
 * InicioAscii lets callers copy ASCII runs without converting them.
 */
#include "framework/core/encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zel {
namespace {

// Code points of the bytes 0x80..0x9F; zero where the code page leaves the byte undefined.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t SequenciaUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    // A byte below 0x80 is a whole one-byte sequence by itself.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    // The lead byte's high bits give the length and its payload bits. min is the least code point
    // that length may carry, so an overlong form such as C0 80 for U+0000 is refused below.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so no byte past the end is
    // read.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Each continuation byte must be 10xxxxxx, and its six low bits are shifted in. For C3 A9:
        // cp starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and UTF-16 surrogate halves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

char32_t Cp1252ParaCodePoint(unsigned char b) {
    // Only the defined entries of 0x80..0x9F differ; every other byte, the undefined ones
    // included, is its own code point.
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

int CodePointParaCp1252(char32_t cp) {
    // Below 0x80 and in 0xA0..0xFF the code page and the code point agree.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) return 0x80 + i;
        // An undefined slot accepts the code point equal to its byte, so Cp1252ParaCodePoint's
        // identity mapping for those bytes round-trips.
        if (kHigh[i] == 0 && cp == static_cast<char32_t>(0x80 + i)) return 0x80 + i;
    }
    return -1;
}

// Picks the form by range: 1 byte below 0x80, 2 below 0x800, 3 below 0x10000, else 4. For example,
// 0xE9 gives C3 A9.
void AcrescentarUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t InicioAscii(std::string_view texto) {
    std::size_t i = 0;
    // Tests eight bytes per step, copied with memcpy so alignment does not matter. Any high bit
    // set stops the word loop, and the byte loop then finds the exact byte in that word or the
    // tail. With 10 bytes where only byte 9 is non-ASCII: one word passes (i=8), two bytes remain,
    // and the byte loop stops at 9.
    for (std::uint64_t oito; texto.size() - i >= sizeof oito; i += sizeof oito) {
        std::memcpy(&oito, texto.data() + i, sizeof oito);
        if ((oito & 0x8080808080808080ULL) != 0) break;
    }
    while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 0x80) ++i;
    return i;
}

bool SoAscii(std::string_view texto) {
    return InicioAscii(texto) == texto.size();
}

std::u32string DecodificarUtf8(std::string_view utf8) {
    std::u32string out;
    // Each code point consumes at least one input byte, so the input size bounds the result.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t len = SequenciaUtf8(utf8, i, cp);
        // A rejected byte is taken alone as Windows-1252, and reading resumes at the very next
        // byte.
        if (len == 0) {
            out += Cp1252ParaCodePoint(static_cast<unsigned char>(utf8[i]));
            ++i;
        } else {
            out += cp;
            i += len;
        }
    }
    return out;
}

std::string CodificarUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AcrescentarUtf8(out, cp);
    return out;
}

std::string Utf8ParaCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t cp : DecodificarUtf8(utf8)) {
        const int b = CodePointParaCp1252(cp);
        // Decoding first lets Windows-1252 bytes already present in the input come back out as the
        // same bytes.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Cp1252ParaUtf8(std::string_view cp1252) {
    std::string out;
    // Extra room for bytes that grow to two or three UTF-8 bytes.
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252) AcrescentarUtf8(out, Cp1252ParaCodePoint(static_cast<unsigned char>(c)));
    return out;
}

bool Utf8Valido(std::string_view text) {
    // An empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t len = SequenciaUtf8(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string Utf8ParaCp1252Estrito(std::string_view utf8) {
    // Every code point takes at least one UTF-8 byte and gives exactly one
    // byte here, so the result never outgrows the input.
    std::string bytes(utf8.size(), '\0');
    char* saida = bytes.data();
    std::size_t posicao = 0;  // code points written, for the message
    // posicao advances once per loop pass and counts code points, not bytes, for the message.
    for (std::size_t i = 0; i < utf8.size(); ++posicao) {
        // The stored XML is almost all ASCII: a run of it is copied at once.
        if (const std::size_t n = InicioAscii(utf8.substr(i)); n > 0) {
            std::memcpy(saida, utf8.data() + i, n);
            saida += n;
            // The loop's ++posicao adds the last of the n characters, so a run of 5 adds 4 here
            // and 1 there.
            posicao += n - 1;
            i += n;
            continue;
        }
        char32_t cp;
        const std::size_t len = SequenciaUtf8(utf8, i, cp);
        // Invalid bytes met before any unrepresentable character are reported right away.
        if (len == 0)
            throw ETextoForaDoCp1252("O XML não é um texto UTF-8 válido e não pode ser gravado.");
        const int b = CodePointParaCp1252(cp);
        if (b < 0) {
            // Bytes that are not UTF-8 further on are the refusal to report.
            if (!Utf8Valido(utf8.substr(i + len)))
                throw ETextoForaDoCp1252(
                    "O XML não é um texto UTF-8 válido e não pode ser gravado.");
            // Reached only when every remaining byte is valid UTF-8. The position shown is
            // 1-based, in code points.
            char codigo[16];
            std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(cp));
            throw ETextoForaDoCp1252(
                "O XML contém o caractere " + std::string(codigo) + " (posição " +
                std::to_string(posicao + 1) +
                "), que a codificação Windows-1252 do banco não representa; nada foi gravado.");
        }
        *saida++ = static_cast<char>(b);
        i += len;
    }
    // Shrinks to the bytes actually written, which is fewer than the input whenever a multi-byte
    // sequence became one byte.
    bytes.resize(static_cast<std::size_t>(saida - bytes.data()));
    return bytes;
}

}  // namespace zel
