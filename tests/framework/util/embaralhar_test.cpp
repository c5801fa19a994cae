#include "framework/util/embaralhar.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "framework/core/encoding.h"
#include "framework/core/errors.h"

namespace zel {
namespace {

bool HexMaiusculo(const std::string& s) {
    return s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

std::string Hex2(unsigned v) {
    constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[v >> 4], kHex[v & 0xF]};
}

TEST(Embaralhar, VectorsWorkedOutByHand) {
    // Seed 0x10, key "AB" (0x41 0x42), text "Aé~" (0x41 0xE9 0x7E):
    //   ((0x10 + 0x41) mod 255) ^ 0x41 = 0x51 ^ 0x41 = 0x10
    //   ((0x10 + 0xE9) mod 255) ^ 0x42 = 0xF9 ^ 0x42 = 0xBB
    //   ((0xBB + 0x7E) mod 255) ^ 0x41 = 0x3A ^ 0x41 = 0x7B  (key wraps to its start)
    EXPECT_EQ(Embaralhar("E", "Aé~", "AB", 0x10), "1010BB7B");
    EXPECT_EQ(Embaralhar("D", "1010BB7B", "AB"), "Aé~");
    // Seed 0xFF, key "Z": ((0xFF + 0x61) mod 255) ^ 0x5A = 0x61 ^ 0x5A = 0x3B.
    EXPECT_EQ(Embaralhar("E", "a", "Z", 0xFF), "FF3B");
    EXPECT_EQ(Embaralhar("D", "FF3B", "Z"), "a");
    // The key is taken as Windows-1252 bytes too: "ç" is 0xE7.
    // ((0x00 + 0x31) mod 255) ^ 0xE7 = 0xD6.
    EXPECT_EQ(Embaralhar("E", "1", "ç", 0x00), "00D6");
}

TEST(Embaralhar, RoundTripsWithAnySeedAndText) {
    std::mt19937 gerador(20240305);
    std::uniform_int_distribution<int> byte(1, 254), tamanho(0, 40);
    const std::string chaves[] = {"k3Y#9z", "ÇãoÚ€x", "A"};
    for (int n = 0; n < 300; ++n) {
        std::string bytes(static_cast<std::size_t>(tamanho(gerador)), ' ');
        for (char& c : bytes) c = static_cast<char>(byte(gerador));
        const std::string texto = Cp1252ParaUtf8(bytes);
        const std::string& chave = chaves[n % 3];
        const auto semente = static_cast<unsigned char>(n % 256);

        const std::string cifrado = Embaralhar("E", texto, chave, semente);
        ASSERT_EQ(cifrado.size(), 2 + 2 * bytes.size());
        ASSERT_TRUE(HexMaiusculo(cifrado)) << cifrado;
        ASSERT_EQ(cifrado.substr(0, 2), Hex2(semente));
        ASSERT_EQ(Embaralhar("D", cifrado, chave), texto) << cifrado;

        const std::string sorteado = Embaralhar("E", texto, chave);
        ASSERT_EQ(sorteado.size(), cifrado.size());
        ASSERT_EQ(Embaralhar("D", sorteado, chave), texto);
    }
}

TEST(Embaralhar, TextWithWindows1252Letters) {
    const std::string texto = "Senha ç ã Ú ª º\u00A0€ “x” ÿ";
    const std::string cifrado = Embaralhar("E", texto, "k3Y#9z");
    EXPECT_EQ(cifrado.size(), 2 + 2 * Utf8ParaCp1252(texto).size());
    EXPECT_EQ(Embaralhar("D", cifrado, "k3Y#9z"), texto);
    EXPECT_NE(Embaralhar("D", cifrado, "k3Y#9Z"), texto);
}

TEST(Embaralhar, ARandomSeedChangesTheResult) {
    std::set<std::string> resultados;
    for (int i = 0; i < 40; ++i) resultados.insert(Embaralhar("E", "segredo", "k3Y#9z"));
    EXPECT_GT(resultados.size(), 1u);
}

TEST(Embaralhar, EdgeCases) {
    const std::pair<std::string, std::string> decifrar[] = {
        {"", ""},
        {"7", ""},  // no seed
        {"10", ""},
        {"107", ""},          // only the seed (plus an odd digit)
        {"1010BB7", "Aé"},    // trailing odd digit ignored
        {"1010bb7b", "Aé~"},  // lower-case digits read too
        {"10G0BB", ""},
        {"1010BBZZ", ""},  // a pair that is not hexadecimal
        {"Z010", ""},
    };
    for (const auto& [hex, esperado] : decifrar)
        EXPECT_EQ(Embaralhar("D", hex, "AB"), esperado) << hex;

    for (const std::string modo : {"e", "d", "X", "", "ED"}) {
        EXPECT_EQ(Embaralhar(modo, "abc", "AB"), "") << modo;
        EXPECT_EQ(Embaralhar(modo, "abc", "AB", 7), "") << modo;
    }
    EXPECT_EQ(Embaralhar("E", "", "AB", 0xA5), "A5");
    EXPECT_THROW(Embaralhar("E", "abc", ""), Exception);
    EXPECT_THROW(Embaralhar("D", "1010", ""), Exception);

    // 0xFF survives; a NUL byte does not (it comes back as "ÿ" unless the
    // running value happens to be 255); a character outside the code page is "?".
    EXPECT_EQ(Embaralhar("D", Embaralhar("E", "ÿÿ", "AB", 3), "AB"), "ÿÿ");
    EXPECT_EQ(Embaralhar("D", Embaralhar("E", std::string(1, '\0'), "AB", 0x10), "AB"), "ÿ");
    EXPECT_EQ(Embaralhar("D", Embaralhar("E", "日", "AB", 1), "AB"), "?");
}

}  // namespace
}  // namespace zel
