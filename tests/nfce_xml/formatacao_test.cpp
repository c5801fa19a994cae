// Number and text forms of the fiscal XML.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/core/errors.h"
#include "framework/util/texto.h"
#include "nfce_xml/formatacao_nfe.h"
#include "nfce_xml/gera_nfe_helper.h"
#include "nfce_xml/grupo_xml.h"
#include "nfce_xml/texto_nfe.h"
#include "support/locale_pt_br.h"

namespace zel {
namespace {

struct CasoValor {
    const char* valor;  // four-decimal amount, as stored
    int casas;
    const char* esperado;
};

// Rounded on the double's exact expansion, halves away from zero.
const CasoValor kValores[] = {
    {"1234.5", 2, "1234.50"},
    {"0.004", 2, "0.00"},
    {"0.005", 2, "0.01"},  // 0.005 is just above the half as a double
    {"0.125", 2, "0.13"},  // exact half: away from zero
    {"1.005", 2, "1.00"},  // the double lies just below 1.005
    {"2.675", 2, "2.67"},  // below as well
    {"1.0050", 2, "1.00"},
    {"-0.125", 2, "-0.13"},
    {"-1.005", 2, "-1.00"},
    {"-1234.5", 2, "-1234.50"},
    {"-0.004", 2, "0.00"},  // rounds to zero: no sign
    {"0", 2, "0.00"},
    {"0.5", 0, "1"},
    {"-0.5", 0, "-1"},
    {"1.3333", 4, "1.3333"},
    {"18", 4, "18.0000"},
    {"922337203685.4775", 2, "922337203685.48"},
    {"1000000", 2, "1000000.00"},
};

TEST(TagValor, RoundsLikeTheStoredDocumentsInAnyLocale) {
    teste::LocalePtBr pt;
    for (const auto& c : kValores) {
        SCOPED_TRACE(c.valor);
        const Currency v = Currency::Parse(c.valor);
        EXPECT_EQ(FormatarDecimal(v, c.casas), c.esperado);
        EXPECT_EQ(TagValor("vProd", c.casas, v), std::string("<vProd>") + c.esperado + "</vProd>");
        GrupoXml g;
        g.TagValor("v", c.casas, v);
        EXPECT_EQ(g.Texto(), std::string("<v>") + c.esperado + "</v>\r\n");
    }
}

TEST(TagValor, PlainDoubleAndInvalidValues) {
    teste::LocalePtBr pt;
    EXPECT_EQ(FormatarDecimal(0.125, 2), "0.13");
    EXPECT_EQ(FormatarDecimal(1e-300, 2), "0.00");
    EXPECT_EQ(FormatarDecimal(123456789012.345, 2), "123456789012.35");
    EXPECT_THROW(FormatarDecimal(std::numeric_limits<double>::quiet_NaN(), 2), Exception);
    EXPECT_THROW(FormatarDecimal(1e300, 2), Exception);
    EXPECT_EQ(FormatarInteiroDecimal(3, 4), "3.0000");
    EXPECT_EQ(FormatarInteiroDecimal(-7, 2), "-7.00");
}

TEST(TagPercentual, FourPlacesInLayout310AndTwoIn200) {
    teste::LocalePtBr pt;
    struct {
        int versao;
        const char* valor;
        const char* esperado;
    } casos[] = {{3, "18", "<pICMS>18.0000</pICMS>"},
                 {2, "18", "<pICMS>18.00</pICMS>"},
                 {3, "1.65", "<pICMS>1.6500</pICMS>"},
                 {2, "0.125", "<pICMS>0.13</pICMS>"},
                 {3, "-7.6", "<pICMS>-7.6000</pICMS>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(TagPercentual("pICMS", c.versao, Currency::Parse(c.valor)), c.esperado);
        GrupoXml g(c.versao);
        g.TagPercentual("pICMS", Currency::Parse(c.valor));
        EXPECT_EQ(g.Texto(), std::string(c.esperado) + "\r\n");
    }
}

TEST(TagBuilders, EmptyTagsIntegersAndDates) {
    EXPECT_EQ(AbreTag("ide"), "<ide>");
    EXPECT_EQ(FechaTag("ide"), "</ide>");
    EXPECT_EQ(Tag("cEAN", ""), "<cEAN></cEAN>");
    EXPECT_EQ(Tag("cAut", "a&b<c>"), "<cAut>a&amp;b&lt;c&gt;</cAut>");
    EXPECT_EQ(TagInteiro("nNF", -12), "<nNF>-12</nNF>");
    EXPECT_EQ(TagData("dVal", TDateTime::Encode(2027, 3, 9, 23, 59, 59)),
              "<dVal>2027-03-09</dVal>");
    GrupoXml g;
    g.Abre("a").Peca("<b>\r\n</b>\r\n").Peca("").Fecha("a");
    EXPECT_EQ(g.Texto(), "<a>\r\n<b>\r\n</b>\r\n\r\n\r\n</a>\r\n");
}

struct CasoTexto {
    const char* entrada;
    const char* esperado;
};

TEST(LimparTexto, ReplacesRemovesAndTrims) {
    const CasoTexto casos[] = {
        {"  Farmácia & Cia  ", "Farmacia e Cia"},
        {"<b>\"Dr.\" O'Neil`s ´x´</b>", "bDr. ONeils x/b"},
        {"1ª via, nº 5, 30°C, §2", "1a via, no 5, 30oC, 2"},
        {"\t texto com tab \r\n", "texto com tab"},
        {"", ""},
        {"   ", ""},
        {"fim com §", "fim com"},  // the deleted symbol leaves a blank that is trimmed
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(LimparTexto(c.entrada), c.esperado);
    }
}

TEST(TextoLimitado, CutsBeforeCleaningAndCountsCharacters) {
    struct {
        int n;
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {5, "abcdefgh", "abcde"},
        {5, "ab   cd", "ab"},   // cut to "ab   ", trailing blanks trimmed
        {4, "a&b<c>d", "aeb"},  // cut to "a&b<", then cleaned: shorter, never longer
        {3, "çãé", "cae"},      // characters, not bytes
        {60, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(TextoLimitado(c.n, c.entrada), c.esperado);
    }
    EXPECT_EQ(TextoLimitado(60, RemoverAcentos("Drogaria São João & <Filhos>")),
              "Drogaria Sao Joao e Filhos");
    const std::string longo(120, 'x');
    EXPECT_EQ(TextoLimitado(100, longo).size(), 100u);
}

TEST(NumeroFixo, DigitsPaddedOnTheRight) {
    struct {
        int n;
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {11, "123.456.789-0", "12345678900"},  // a CPF of ten digits gets one "0"
        {11, "", "00000000000"},
        {14, "12.345.678/0001-95", "12345678000195"},
        {8, "01001-000", "01001000"},
        {8, "123456789", "123456789"},  // longer: kept whole
        {8, "abc", "00000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(NumeroFixo(c.n, c.entrada), c.esperado);
    }
}

TEST(LimparIdEstrangeiro, KeepsLettersDigitsAndAllowedSymbols) {
    EXPECT_EQ(TGeraNFeHelper::LimparIdEstrangeiro("ab-12 (x)+./:;#ção"), "ab-12 (x)+./:o");
    EXPECT_EQ(TGeraNFeHelper::LimparIdEstrangeiro(""), "");
}

}  // namespace
}  // namespace zel
