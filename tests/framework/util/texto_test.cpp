/*
 * Checks the text helpers on UTF-8 input. They cover accent and symbol removal for fiscal XML,
 * character filters, and fixed-width padding that counts characters rather than bytes.
 * Zero-padding of integers is checked against printf. The rest covers choice and list membership,
 * field-type tests, ASCII upper case and case-insensitive code lookup.
 */
#include "framework/util/texto.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace zel {
namespace {

struct Caso {
    std::string entrada, esperado;
};

// Accented letters lose their accents, and symbols such as ª, º, the no-break space, €, curly
// quotes, ^ and ~ are dropped. Ÿ, ÿ, ’ and the en dash stay.
TEST(RemoverCaracteresInvalidos, CleansTextsForTheFiscalXml) {
    const Caso casos[] = {
        {"Ação Única", "Acao Unica"},
        {"1ª e 2º\u00A0lugar", "1 e 2lugar"},
        {"€ “citação”", " citacao"},
        {"ÑANDÚ ñandú ^~", "NANDU nandu "},
        {"São Paulo – SP", "Sao Paulo – SP"},  // the en dash is not in the list
        {"ÀÈÌÒÙ äëïöü ÂÊÎÔÛ ãõ", "AEIOU aeiou AEIOU ao"},
        {"aÆbøcßdµe©f®g°h¿i¡jÅkÐl¨m£n‰oš", "abcdefghijklmno"},
        {"x\u0081y\u008Dz", "xyz"},
        {"\xE7"
         "a",
         "ca"},  // a stray Windows-1252 byte reads as its letter
        {"Ÿ ÿ ’", "Ÿ ÿ ’"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RemoverCaracteresInvalidos(c.entrada), c.esperado) << c.entrada;
    // Of ASCII only '^' and '~' go, beside an accent or not.
    std::string ascii, semDois;
    // Builds every ASCII character from 1 to 127 and expects only '^' and '~' to go. The appended
    // "é" checks that accent removal still happens in the same call.
    for (int c = 1; c < 0x80; ++c) {
        ascii += static_cast<char>(c);
        if (c != '^' && c != '~') semDois += static_cast<char>(c);
    }
    EXPECT_EQ(RemoverCaracteresInvalidos(ascii + "é"), semDois + "e");
}

// Only the listed accented letters change, and each one becomes one letter. Å, Ý, ý, ÿ, €, ª and º
// stay as they are.
TEST(RemoverAcentos, ReplacesOnlyAccentedLettersAndKeepsTheLength) {
    const Caso casos[] = {
        {"ÀÁÂÃÄ ÇÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ", "AAAAA CEEEE IIII N OOOOO UUUU"},
        {"àáâãä çèéêë ìíîï ñ òóôõö ùúûü", "aaaaa ceeee iiii n ooooo uuuu"},
        {"Å Ý ý ÿ € ª º", "Å Ý ý ÿ € ª º"},
        {"Coração", "Coracao"},
    };
    for (const auto& c : casos) EXPECT_EQ(RemoverAcentos(c.entrada), c.esperado) << c.entrada;
}

TEST(FiltrosDeCaracteres, DigitsLettersAndReversal) {
    EXPECT_EQ(ApenasNumeros("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(ApenasNumeros("sem dígitos"), "");
    // Accented letters are dropped rather than unaccented, so "Ação" keeps only "Ao".
    EXPECT_EQ(ApenasLetrasENumeros("Ação-12 b_Z"), "Ao12bZ");
    // Reversal works on whole characters, so multi-byte letters stay intact.
    EXPECT_EQ(InverterTexto("ação€"), "€oãça");
    EXPECT_EQ(InverterTexto(""), "");
    EXPECT_EQ(SubstituirMenorMaior("<a>b<>", "_"), "_a_b__");
    EXPECT_EQ(SubstituirMenorMaior("1<2", ""), "12");
}

TEST(LarguraFixa, CountsCharactersNotBytes) {
    // The output always has exactly the given width. Longer text keeps its first characters
    // ("12345" to "123"), and shorter text is padded on the left with the fill character, which
    // may itself be multi-byte.
    EXPECT_EQ(AlinharDireita("12345", 3, U'0'), "123");
    EXPECT_EQ(AlinharDireita("7", 3, U'0'), "007");
    EXPECT_EQ(AlinharDireita("abc", 3, U'0'), "abc");
    EXPECT_EQ(AlinharDireita("çã", 4, U' '), "  çã");
    EXPECT_EQ(AlinharDireita("ãçõé", 2, U' '), "ãç");
    EXPECT_EQ(AlinharDireita("x", 3, U'ç'), "ççx");
    EXPECT_EQ(AlinharDireita("x", 0, U'0'), "");

    EXPECT_EQ(CompletarDireita("ab", ".", 4), "ab..");
    // Whole copies of the fill are appended until the length is reached, so "-=" overshoots to 5
    // characters. Text that is already long enough is never cut.
    EXPECT_EQ(CompletarDireita("ç", "-=", 3), "ç-=-=");
    EXPECT_EQ(CompletarDireita("abcde", ".", 3), "abcde");

    EXPECT_EQ(RepetirCaractere(U'*', 3), "***");
    EXPECT_EQ(RepetirCaractere(U'€', 2), "€€");
    EXPECT_EQ(RepetirCaractere(U'*', 0), "");
    EXPECT_EQ(RepetirCaractere(U'*', -2), "");

    // Codes and counts in fixed digits: unlike AlinharDireita, never cut.
    EXPECT_EQ(ComZerosAEsquerda(5, 2), "05");
    EXPECT_EQ(ComZerosAEsquerda(102, 3), "102");
    EXPECT_EQ(ComZerosAEsquerda(1234, 3), "1234");
    EXPECT_EQ(ComZerosAEsquerda(0, 2), "00");
    // The minus sign counts toward the width, so -1 at width 3 is "-01".
    EXPECT_EQ(ComZerosAEsquerda(-1, 3), "-01");
    // The same text as printf's "%0*lld", extremes and odd widths included.
    for (const long long v : {0LL, 7LL, -7LL, 123456LL, LLONG_MIN, LLONG_MAX}) {
        for (const int largura : {-3, 0, 1, 5, 21, 40}) {
            char esperado[64];
            // A negative width is compared as width 0, which gives the plain number.
            std::snprintf(esperado, sizeof esperado, "%0*lld", largura < 0 ? 0 : largura, v);
            EXPECT_EQ(ComZerosAEsquerda(v, largura), esperado) << v << " " << largura;
        }
    }
}

// SeTexto picks between two values of the same type, strings or Variants; a Null Variant comes
// back as Null.
TEST(EscolhaEPertinencia, TextsAndVariants) {
    EXPECT_EQ(SeTexto(true, "S", "N"), "S");
    EXPECT_EQ(SeTexto(false, std::string("S"), "N"), "N");
    EXPECT_EQ(SeTexto(true, Variant(1), Variant::Null()), Variant(1));
    EXPECT_TRUE(SeTexto(false, Variant(1), Variant::Null()).IsNull());

    EXPECT_TRUE(TextoNaLista("S", {"S", "N"}));
    EXPECT_FALSE(TextoNaLista("s", {"S", "N"}));
    EXPECT_FALSE(TextoNaLista("S", {}));
    // The case-insensitive match folds accented capitals too ("ção" matches "ÇÃO"), but it does
    // not strip accents, so "cao" does not match.
    EXPECT_TRUE(TextoNaListaSemCaixa("s", {"S", "N"}));
    EXPECT_TRUE(TextoNaListaSemCaixa("ção", {"x", "ÇÃO"}));
    EXPECT_FALSE(TextoNaListaSemCaixa("cao", {"ÇÃO"}));

    // Of the listed field types, only String counts as textual.
    EXPECT_TRUE(CampoTextual(TipoCampo::String));
    for (TipoCampo t : {TipoCampo::Integer, TipoCampo::Float, TipoCampo::Currency,
                        TipoCampo::DateTime, TipoCampo::Blob, TipoCampo::Desconhecido})
        EXPECT_FALSE(CampoTextual(t));
}

TEST(CodigosGuardados, AsciiOnlyUpperCaseAndTheCodeTable) {
    // Only a to z are upper-cased; "çã" stays as it is.
    EXPECT_EQ(MaiusculasAscii("isento çã 1-z"), "ISENTO çã 1-Z");
    EXPECT_EQ(MaiusculasAscii(""), "");
    enum class Cor { Nenhuma, Azul, Verde };
    struct CasoCor {
        const char* codigo;
        Cor esperada;
    } casos[] = {
        {"A", Cor::Azul},   {"a", Cor::Azul},     {"vd", Cor::Verde},   {"Vd", Cor::Verde},
        {"", Cor::Nenhuma}, {"AZ", Cor::Nenhuma}, {" A", Cor::Nenhuma}, {"ç", Cor::Nenhuma},
    };
    // A code matches a table key whatever its ASCII case, but with no trimming. An empty, longer
    // or non-ASCII code gives the default.
    for (const auto& c : casos)
        EXPECT_EQ(ValorDoCodigo(c.codigo, {{"A", Cor::Azul}, {"VD", Cor::Verde}}, Cor::Nenhuma),
                  c.esperada)
            << c.codigo;
}

}  // namespace
}  // namespace zel
