/*
 * Checks the access-key helpers against one hand-computed 43-digit base key. Full validation
 * covers the modulus-11 check digit, the state list, the month, the CNPJ and separators. Two
 * looser checks look only at 44 digits and the last digit. The tests also slice the key into
 * layout parts, read the emission type, format the key with separators, and build a key from
 * separate fields. The field validation reports the first bad field in layout order.
 */
#include "framework/util/chave_acesso.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// 35 1612 11222333000181 65 001 000000123 9 12345678: the modulus-11 sum of
// these 43 digits (weights 2..9 from the right) is 517 = 47 x 11, so the
// check digit is 0. Each case below changes one field and states the digit
// that the changed sum gives.
constexpr const char* kBase = "3516121122233300018165001000000123912345678";

// Overwrites kBase from position pos with inicio and appends dv as the 44th character. For
// example, Com("90", 0, "2") replaces the state "35" with "90" and adds digit 2, which matches the
// changed sum of 526.
std::string Com(std::string_view inicio, std::size_t pos, std::string_view dv) {
    std::string s = kBase;
    s.replace(pos, inicio.size(), inicio);
    return s + std::string(dv);
}

TEST(ChaveAcessoTest, ValidatesEachRule) {
    struct Caso {
        std::string chave;
        bool valida;
        const char* porque;
    };
    // Separators between groups are accepted, but a tab or a trailing space is not. A zeroed CNPJ
    // inside a key passes here, although PrimeiroCampoInvalido rejects it as a field.
    const Caso casos[] = {
        {std::string(kBase) + "0", true, "soma 517, resto 0"},
        {std::string(kBase) + "1", false, "dígito errado"},
        {std::string(kBase).substr(0, 42) + "99", true, "código 12345679: soma 519, resto 2 -> 9"},
        {"35-1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0", true,
         "separadores entre os grupos"},
        {std::string(kBase) + "0 ", false, "o último caractere não é dígito"},
        {std::string(kBase).substr(0, 41) + "0", false, "poucos dígitos"},
        {"", false, "vazio"},
        {Com("10", 0, "1"), false, "UF 10: soma 494, dígito 1 correto, UF fora da lista"},
        {Com("18", 0, "0"), false, "UF 18"},
        {Com("34", 0, "3"), false, "UF 34"},
        {Com("90", 0, "2"), true, "UF 90: soma 526"},
        {Com("91", 0, "0"), true, "UF 91: soma 529"},
        {Com("1613", 2, "4"), false, "mês 13: soma 524"},
        {Com("00000000000000", 6, "8"), true, "CNPJ zerado: soma 388"},
        {Com("11222333000182", 6, "2"), false, "CNPJ com dígito errado: soma 526"},
        // A letter in place of a digit leaves 43 digits, the last of which
        // is their own modulus-11 digit (the fuzzing finding's shape).
        {"35161211222333000181a50010000001239123456780", false, "letra no lugar do modelo"},
        {"351612112223330001816500a0000001239123456789", false, "letra no lugar da série"},
        {std::string(kBase) + "00", false, "45 dígitos"},
        {"35\t1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0", false,
         "tabulação não é separador"},
    };
    // Each failing case reports its reason text, so a broken rule is named in the output.
    for (const auto& c : casos) EXPECT_EQ(ChaveAcessoValida(c.chave), c.valida) << c.porque;
}

// The stored key's check before a re-sign asks only for 44 digits and the
// right last one: a state outside the list passes, a separator does not.
TEST(ChaveAcessoTest, StoredKeyChecksLookOnlyAtTheDigits) {
    EXPECT_TRUE(ChaveComDigitoCerto(std::string(kBase) + "0"));
    // State 10 fails ChaveAcessoValida, yet it passes here because its digit 1 is right for its
    // sum.
    EXPECT_TRUE(ChaveComDigitoCerto(Com("10", 0, "1")));
    EXPECT_FALSE(ChaveComDigitoCerto(std::string(kBase) + "1"));
    EXPECT_FALSE(
        ChaveComDigitoCerto("35-1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0"));
    // The 43 digits without a check digit are refused, as are the formatted key and the empty
    // text.
    EXPECT_FALSE(ChaveComDigitoCerto(kBase));
    EXPECT_FALSE(ChaveComDigitoCerto(""));
    // The shape alone: 44 digits, whatever the last one.
    EXPECT_TRUE(ChaveCom44Digitos(std::string(kBase) + "1"));
    EXPECT_FALSE(ChaveCom44Digitos(kBase));
    EXPECT_FALSE(ChaveCom44Digitos(std::string(kBase) + "00"));
    EXPECT_FALSE(ChaveCom44Digitos(std::string(kBase) + "a"));
    EXPECT_FALSE(ChaveCom44Digitos(std::string(kBase) + " "));
}

// On a full 44-digit key, ParteDaChave and ParteInteiraDaChave give the same text for every part.
// CodigoNF is the emission type followed by the numeric code, "9" + "12345678".
TEST(ChaveAcessoTest, PartsSitAtTheLayoutPositions) {
    const std::string chave = std::string(kBase) + "0";
    const struct {
        ParteChave parte;
        const char* valor;
    } casos[] = {
        {ParteChave::Uf, "35"},
        {ParteChave::AnoMes, "1612"},
        {ParteChave::Cnpj, "11222333000181"},
        {ParteChave::Modelo, "65"},
        {ParteChave::Serie, "001"},
        {ParteChave::Numero, "000000123"},
        {ParteChave::TipoEmissao, "9"},
        {ParteChave::CodigoNumerico, "12345678"},
        {ParteChave::Digito, "0"},
        {ParteChave::CodigoNF, "912345678"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ParteDaChave(chave, c.parte), c.valor) << c.valor;
        EXPECT_EQ(ParteInteiraDaChave(chave, c.parte), c.valor) << c.valor;
    }
    // The parts of the layout, in order, give the key back.
    std::string junta;
    // CodigoNF is left out because it overlaps TipoEmissao and CodigoNumerico. The nine remaining
    // parts tile the key with no gaps.
    for (ParteChave p : {ParteChave::Uf, ParteChave::AnoMes, ParteChave::Cnpj, ParteChave::Modelo,
                         ParteChave::Serie, ParteChave::Numero, ParteChave::TipoEmissao,
                         ParteChave::CodigoNumerico, ParteChave::Digito})
        junta += ParteDaChave(chave, p);
    EXPECT_EQ(junta, chave);
}

// A shorter text gives what it holds at a part's positions, or, asked for
// whole parts, nothing of a part it does not reach.
TEST(ChaveAcessoTest, ShortTextGivesWhatItReaches) {
    // CodigoNumerico starts at index 35, so a 38-character text holds only its first three
    // characters, "123". ParteInteiraDaChave gives "" for that part, but still gives all of Cnpj,
    // which ends at index 19.
    const std::string curta = "35161211222333000181650010000001239123";  // 38 characters
    EXPECT_EQ(ParteDaChave(curta, ParteChave::CodigoNumerico), "123");
    EXPECT_EQ(ParteDaChave(curta, ParteChave::Digito), "");
    EXPECT_EQ(ParteInteiraDaChave(curta, ParteChave::CodigoNumerico), "");
    EXPECT_EQ(ParteInteiraDaChave(curta, ParteChave::Cnpj), "11222333000181");
    EXPECT_EQ(ParteDaChave("3", ParteChave::Uf), "3");
    EXPECT_EQ(ParteInteiraDaChave("3", ParteChave::Uf), "");
    EXPECT_EQ(ParteDaChave("", ParteChave::Uf), "");
}

// The character at index 34 is read as a digit. A non-digit there, or a text too short to reach
// it, gives 1.
TEST(ChaveAcessoTest, EmissionTypeIsThe35thCharacter) {
    const std::string base = "3515101234567800019965001000000123";  // 34 characters
    ASSERT_EQ(base.size(), 34u);
    EXPECT_EQ(TipoEmissaoDaChave(base + "9123456780"), 9);
    EXPECT_EQ(TipoEmissaoDaChave(base + "1"), 1);
    EXPECT_EQ(TipoEmissaoDaChave(base + "0"), 0);
    EXPECT_EQ(TipoEmissaoDaChave(base + "X12345678"), 1);
    EXPECT_EQ(TipoEmissaoDaChave(base), 1);
    EXPECT_EQ(TipoEmissaoDaChave(""), 1);
}

// The groups are state, year-month, a punctuated CNPJ, model, series, a dotted number and a dotted
// code, with the check digit after a final dash.
TEST(ChaveAcessoTest, FormatsWithTheGroupSeparators) {
    EXPECT_EQ(FormatarChave(std::string(kBase) + "0"),
              "35-1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0");
}

// Fields go in the order uf, ano, mes, cnpj, modelo, serie, numero, tipoEmissao. Series "1" pads
// to "001" and number "123" pads to "000000123", which gives a 35-character prefix.
// ComporChaveAcesso adds the 8-digit code and the computed digit "0".
TEST(ChaveAcessoTest, ComposesFromTheFields) {
    const CamposChave campos{"35", "16", "12", "11222333000181", "65", "1", "123", "9"};
    ASSERT_EQ(PrimeiroCampoInvalido(campos), CampoChaveInvalido::Nenhum);
    const std::string prefixo = PrefixoChave(campos);
    EXPECT_EQ(prefixo, "35161211222333000181650010000001239");
    EXPECT_EQ(ComporChaveAcesso(prefixo, "12345678"), std::string(kBase) + "0");
    // One-digit year and month take their leading zero.
    EXPECT_EQ(PrefixoChave({"35", "6", "1", "11222333000181", "55", "12", "7", "1"}),
              "35060111222333000181550120000000071");
}

// Each case changes one field of a valid base. The cases that expect Nenhum are the edges that
// still pass: month "1", series "0", number "999999999" and emission type "7".
TEST(ChaveAcessoTest, NamesTheFirstInvalidFieldInLayoutOrder) {
    using C = CampoChaveInvalido;
    const CamposChave base{"35", "16", "12", "11222333000181", "65", "1", "123", "9"};
    const struct {
        std::string CamposChave::*campo;
        const char* valor;
        C esperado;
    } casos[] = {
        {&CamposChave::uf, "10", C::Uf},
        {&CamposChave::uf, "3", C::Uf},
        {&CamposChave::uf, "3a", C::Uf},
        {&CamposChave::ano, "", C::Ano},
        {&CamposChave::ano, "123", C::Ano},
        {&CamposChave::mes, "0", C::Mes},
        {&CamposChave::mes, "13", C::Mes},
        {&CamposChave::mes, "1a", C::Mes},
        {&CamposChave::mes, "1", C::Nenhum},
        {&CamposChave::cnpj, "11222333000182", C::Cnpj},
        {&CamposChave::cnpj, "00000000000000", C::Cnpj},
        {&CamposChave::cnpj, "11.222.333/0001-81", C::Cnpj},
        {&CamposChave::cnpj, "11222333", C::Cnpj},
        {&CamposChave::modelo, "59", C::Modelo},
        {&CamposChave::serie, "", C::Serie},
        {&CamposChave::serie, "1000", C::Serie},
        {&CamposChave::serie, "0", C::Nenhum},
        {&CamposChave::numero, "0", C::Numero},
        {&CamposChave::numero, "000", C::Numero},
        {&CamposChave::numero, "1234567890", C::Numero},
        {&CamposChave::numero, "999999999", C::Nenhum},
        {&CamposChave::tipoEmissao, "8", C::TipoEmissao},
        {&CamposChave::tipoEmissao, "0", C::TipoEmissao},
        {&CamposChave::tipoEmissao, "99", C::TipoEmissao},
        {&CamposChave::tipoEmissao, "7", C::Nenhum},
    };
    for (const auto& c : casos) {
        CamposChave campos = base;
        // c.campo is a pointer to a member, so one table can change any string field of
        // CamposChave.
        campos.*c.campo = c.valor;
        EXPECT_EQ(PrimeiroCampoInvalido(campos), c.esperado) << c.valor;
    }
    // With two bad fields the earlier in the layout is named.
    CamposChave dois = base;
    dois.mes = "13";
    dois.modelo = "59";
    // Mes comes before Modelo in the layout, so the bad month is the field reported.
    EXPECT_EQ(PrimeiroCampoInvalido(dois), C::Mes);
}

}  // namespace
}  // namespace zel
