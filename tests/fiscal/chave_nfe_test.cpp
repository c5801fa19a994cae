#include "fiscal/chave_nfe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_ex.h"
#include "framework/core/errors.h"

namespace zel {
namespace {

// 35 1612 11222333000181 65 001 000000123 9 12345678, check digit 0 (the
// rules themselves are tested beside the key module).
constexpr const char* kBase = "3516121122233300018165001000000123912345678";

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
        EXPECT_FALSE(TChaveNFe::ChaveValida("123"));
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
