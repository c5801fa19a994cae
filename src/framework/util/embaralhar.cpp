#include <random>

#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/util/util.h"

namespace zel {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AcrescentarHex(std::string& out, unsigned v) {
    out += kHex[(v >> 4) & 0xF];
    out += kHex[v & 0xF];
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Chave1252(std::string_view chave) {
    std::string k = Utf8ParaCp1252(chave);
    if (k.empty()) throw Exception("A chave de embaralhamento não pode ser vazia");
    return k;
}

std::string Cifrar(std::string_view texto, const std::string& chave, unsigned semente) {
    const std::string bytes = Utf8ParaCp1252(texto);
    std::string out;
    out.reserve(2 + 2 * bytes.size());
    unsigned s = semente & 0xFF;
    AcrescentarHex(out, s);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto k = static_cast<unsigned char>(chave[i % chave.size()]);
        s = ((s + b) % 255) ^ k;
        AcrescentarHex(out, s);
    }
    return out;
}

std::string Decifrar(std::string_view hex, const std::string& chave) {
    // Only whole pairs count: a trailing odd digit is ignored; a pair that is
    // not hexadecimal makes the whole value unreadable, so nothing is returned.
    const std::size_t pares = hex.size() / 2;
    if (pares == 0) return {};
    auto par = [&hex](std::size_t i) {
        const int alto = ValorHex(hex[2 * i]), baixo = ValorHex(hex[2 * i + 1]);
        return alto < 0 || baixo < 0 ? -1 : alto * 16 + baixo;
    };
    int s = par(0);
    if (s < 0) return {};
    std::string bytes;
    bytes.reserve(pares - 1);
    for (std::size_t i = 1; i < pares; ++i) {
        const int c = par(i);
        if (c < 0) return {};
        const int d = c ^ static_cast<unsigned char>(chave[(i - 1) % chave.size()]);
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
