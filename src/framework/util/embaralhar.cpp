/*
 * Scrambles text with a repeating key. Mode "E" converts text and key to CP1252, chains each byte
 * with the previous output byte, and emits hex led by a seed byte; mode "D" walks that chain back,
 * and any other mode gives an empty text. The overload without a seed draws a random one on each
 * call.
 */
#include "framework/util/embaralhar.h"

#include <random>

#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/hex.h"

namespace zel {
namespace {

std::string Chave1252(std::string_view chave) {
    std::string k = Utf8ParaCp1252(chave);
    if (k.empty()) throw Exception("A chave de embaralhamento não pode ser vazia");
    return k;
}

std::string Cifrar(std::string_view texto, const std::string& chave, unsigned semente) {
    const std::string bytes = Utf8ParaCp1252(texto);
    std::string saida;
    saida.reserve(1 + bytes.size());
    // The seed is the first output byte, so Decifrar starts its chain from it without being told
    // the seed.
    unsigned s = semente & 0xFF;
    saida += static_cast<char>(s);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto k = static_cast<unsigned char>(chave[i % chave.size()]);
        // Each output byte depends on the one before it; for example, s=10, b=65 and k=3 give (75
        // % 255) ^ 3 = 72.
        s = ((s + b) % 255) ^ k;
        saida += static_cast<char>(s);
    }
    return BytesParaHex(saida, true);
}

std::string Decifrar(std::string_view hex, const std::string& chave) {
    // A value that is not whole hexadecimal pairs is unreadable: nothing is returned.
    const std::optional<std::string> cifrado = HexParaBytes(hex);
    if (!cifrado || cifrado->empty()) return {};
    int s = static_cast<unsigned char>((*cifrado)[0]);
    std::string bytes;
    bytes.reserve(cifrado->size() - 1);
    for (std::size_t i = 1; i < cifrado->size(); ++i) {
        const int c = static_cast<unsigned char>((*cifrado)[i]);
        const int d = c ^ static_cast<unsigned char>(chave[(i - 1) % chave.size()]);
        // Undoes the modulo-255 addition: d is (s + b) % 255, so b is d - s, plus 255 when that
        // difference would not be positive.
        bytes += static_cast<char>(s < d ? d - s : d - s + 255);
        s = c;
    }
    return Cp1252ParaUtf8(bytes);
}

}  // namespace

std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave,
                       unsigned char semente) {
    if (modo == "E") return Cifrar(texto, Chave1252(chave), semente);
    if (modo == "D") return Decifrar(texto, Chave1252(chave));
    return {};
}

std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave) {
    if (modo != "E") return Embaralhar(modo, texto, chave, 0);
    static thread_local std::random_device fonte;
    std::uniform_int_distribution<int> sorteio(0, 255);
    return Embaralhar(modo, texto, chave, static_cast<unsigned char>(sorteio(fonte)));
}

}  // namespace zel
