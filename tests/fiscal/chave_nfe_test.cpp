#include "fiscal/chave_nfe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_ex.h"
#include "framework/core/errors.h"

namespace zel {
namespace {

// 35 1612 11222333000181 65 001 000000123 9 12345678: the modulus-11 sum of
// these 43 digits (weights 2..9 from the right) is 517 = 47 x 11, so the
// check digit is 0. Each case below changes one field and states the digit
// that the changed sum gives.
constexpr const char* kBase = "3516121122233300018165001000000123912345678";

std::string Com(std::string_view inicio, std::size_t pos, std::string_view dv) {
    std::string s = kBase;
    s.replace(pos, inicio.size(), inicio);
    return s + std::string(dv);
}

TEST(ChaveNFe, ValidatesByEachRule) {
    struct Caso {
        std::string chave;
        bool valida;
        const char* porque;
    };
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
    for (const auto& c : casos) EXPECT_EQ(TChaveNFe::ChaveValida(c.chave), c.valida) << c.porque;
}

TEST(ChaveNFe, PartsAndFormattedForm) {
    const TChaveNFe chave(std::string(kBase) + "0");
    EXPECT_EQ(chave.UF(), "35");
    EXPECT_EQ(chave.AnoMes(), "1612");
    EXPECT_EQ(chave.CNPJ(), "11222333000181");
    EXPECT_EQ(chave.Modelo(), "65");
    EXPECT_EQ(chave.Serie(), "001");
    EXPECT_EQ(chave.NumeroNF(), "000000123");
    EXPECT_EQ(chave.CodigoNF(), "912345678");
    EXPECT_EQ(chave.DV(), "0");
    EXPECT_EQ(chave.Formatada(), "35-1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0");
    // Separators in the input are dropped.
    EXPECT_EQ(TChaveNFe("35-1612-11.222.333/0001-81-65-001-000.000.123-912.345.678-0").ChaveNFe(),
              std::string(kBase) + "0");
}

TEST(ChaveNFe, AnInvalidKeyIsRefusedWithTheMessage) {
    try {
        TChaveNFe("123");
        FAIL();
    } catch (const EInvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "A chave de acesso \"123\" da NFE não é valida.");
    }
}

TEST(NFeChave, CutsCodeAndDigitFromTheText) {
    const auto r = NFeChaveDoTexto(std::string(kBase) + "0");
    EXPECT_EQ(r.CodigoNumerico, "12345678");
    EXPECT_EQ(r.DigitoVerificador, "0");
    EXPECT_EQ(r.Chave, std::string(kBase) + "0");
    const auto curta = NFeChaveDoTexto("35161211222333000181650010000001239123");
    EXPECT_EQ(curta.CodigoNumerico, "123");
    EXPECT_EQ(curta.DigitoVerificador, "");
    EXPECT_EQ(NFeChaveDoTexto(""), TNFeChave{});
}

// The exit time read from the stored text: a sign is no hour of the day
// (the fuzzing finding "-3:59:59" read as a time before midnight).
TEST(HoraDoTexto, OnlyDigitsInEachPart) {
    const struct {
        const char* texto;
        double segundos;  // -1: refused, reads as zero
    } casos[] = {
        {"08:30", 8 * 3600 + 30 * 60},
        {"8:5:7", 8 * 3600 + 5 * 60 + 7},
        {" 23:59:59 ", 86399},
        {"-3:59:59", -1},
        {"3:-5", -1},
        {"+3:10", -1},
        {"24:00", -1},
        {"3", -1},
        {"1:2:3:4", -1},
    };
    for (const auto& c : casos) {
        const TDateTime hora = HoraDoTexto(std::string(c.texto));
        EXPECT_DOUBLE_EQ(hora.Value() * 86400, c.segundos < 0 ? 0 : c.segundos) << c.texto;
    }
}

}  // namespace
}  // namespace zel
