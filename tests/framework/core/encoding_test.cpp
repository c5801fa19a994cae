#include "framework/core/encoding.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Encoding, Cp1252RoundTripsEveryByte) {
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
    const std::string utf8 = Cp1252ParaUtf8(todos);
    EXPECT_TRUE(Utf8Valido(utf8));
    EXPECT_EQ(Utf8ParaCp1252(utf8), todos);
}

TEST(Encoding, MapsTheHighRangeThroughTheCodePage) {
    EXPECT_EQ(Cp1252ParaUtf8("\x80"), "€");
    EXPECT_EQ(Cp1252ParaUtf8("\xE7\xE3o"), "ção");
    EXPECT_EQ(Utf8ParaCp1252("“Ação”"), "\x93" "A\xE7\xE3o" "\x94");
    EXPECT_EQ(Utf8ParaCp1252("日本"), "??");  // no code in the code page
}

TEST(Encoding, InvalidUtf8IsReadAsCp1252) {
    EXPECT_FALSE(Utf8Valido("S\xE3o Paulo"));
    EXPECT_EQ(CodificarUtf8(DecodificarUtf8("S\xE3o Paulo")), "São Paulo");
}

TEST(Encoding, StrictCp1252WritesEveryCodeThePageHas) {
    // Every byte but NUL, through its code point, comes back as that byte.
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(Utf8ParaCp1252Estrito(Cp1252ParaUtf8(todos)), todos);
    EXPECT_EQ(Utf8ParaCp1252Estrito(""), "");
    EXPECT_EQ(Utf8ParaCp1252Estrito("0123456789abcdefçã0123456"),
              "0123456789abcdef\xE7\xE3" "0123456");
    EXPECT_EQ(Utf8ParaCp1252Estrito("<xNome>Farmácia “São João” €</xNome>"),
              "<xNome>Farm\xE1" "cia \x93S\xE3o Jo\xE3o\x94 \x80</xNome>");
}

TEST(Encoding, StrictCp1252RefusesWhatThePageLacksOrWhatIsNotUtf8) {
    const std::string naoUtf8 = "O XML não é um texto UTF-8 válido e não pode ser gravado.";
    auto fora = [](const char* codigo, int posicao) {
        return std::string("O XML contém o caractere ") + codigo + " (posição " +
               std::to_string(posicao) +
               "), que a codificação Windows-1252 do banco não representa; nada foi gravado.";
    };
    const struct {
        std::string texto, mensagem;
    } casos[] = {
        {"ab✓", fora("U+2713", 3)},
        // The position counts characters, not bytes.
        {"ção𝄞x", fora("U+1D11E", 4)},
        {"Ā", fora("U+0100", 1)},
        {"\xC2\x80", fora("U+0080", 1)},  // a C1 control the page maps elsewhere
        {"S\xE3o", naoUtf8},
        {"\xFF", naoUtf8},
        {"\xE2\x9C", naoUtf8},          // a sequence cut short at the end
        {"\xED\xA0\x80", naoUtf8},      // a surrogate
        {"\xC0\xAF", naoUtf8},          // an overlong form
        // Bytes that are not UTF-8 anywhere are the refusal, even after a
        // character the page lacks.
        {"✓ e S\xE3o", naoUtf8},
        // Long ASCII runs are copied in strides: positions and refusals
        // still land on the right character.
        {"<NFe><infNFe>ção✓", fora("U+2713", 17)},
        {"0123456789abcdef0123✓", fora("U+2713", 21)},
        {"0123456789abcdef\xFF", naoUtf8},
        {"01234567\xC3", naoUtf8},
    };
    for (const auto& c : casos) {
        try {
            (void)Utf8ParaCp1252Estrito(c.texto);
            ADD_FAILURE() << "aceito: " << c.texto;
        } catch (const ETextoForaDoCp1252& e) {
            EXPECT_EQ(e.what(), c.mensagem) << c.texto;
        }
    }
}

// The first byte of 0x80 or more, inside an eight-byte word or in the
// tail after the last one, ends the ASCII start.
TEST(Encoding, TheAsciiStartEndsAtTheFirstHighByteAnywhere) {
    EXPECT_TRUE(SoAscii(""));
    for (std::size_t n = 1; n <= 19; ++n) {
        const std::string ascii(n, '\x7F');
        EXPECT_TRUE(SoAscii(ascii)) << n;
        EXPECT_EQ(InicioAscii(ascii), n);
        for (std::size_t i = 0; i < n; ++i) {
            std::string alto = ascii;
            alto[i] = '\x80';
            EXPECT_FALSE(SoAscii(alto)) << n << " " << i;
            EXPECT_EQ(InicioAscii(alto), i) << n;
        }
    }
}

}  // namespace
}  // namespace zel
