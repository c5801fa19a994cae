/*
 * Checks the helpers that turn dates, doubles and Currency values into SQL or display text. It
 * also checks cent rounding, the one-character branch marks for "lojas_leram", and that a pt-BR
 * process locale changes none of the SQL forms.
 */
#include "framework/util/sql_texto.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/core/errors.h"
#include "support/locale_pt_br.h"

namespace zel {
namespace {

// The quoted forms wrap the same text in double quotes, and the compact date has no separators.
TEST(DatasComoTextoSql, FormsWithAndWithoutQuotes) {
    const TDateTime t = TDateTime::Encode(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DataSql(t, false), "2024-03-05");
    EXPECT_EQ(DataSql(t, true), "\"2024-03-05\"");
    EXPECT_EQ(DataHoraSql(t, false), "2024-03-05 14:07:09");
    EXPECT_EQ(DataHoraSql(t, true), "\"2024-03-05 14:07:09\"");
    EXPECT_EQ(DataCompacta(t, false), "20240305");
    EXPECT_EQ(DataCompacta(t, true), "\"20240305\"");
}

TEST(ValorSql, TwoPlacesWithAPoint) {
    // Rounding works on the stored double. -0.125 is exact and rounds away from zero to "-0.13",
    // while 2.675 and 9.995 are stored just below and round down. -0.001 gives "0.00" with no
    // minus sign.
    const std::pair<double, std::string> casos[] = {
        {1234.5, "1234.50"}, {0.0, "0.00"},       {-0.125, "-0.13"},  // exact tie: away from zero
        {0.125, "0.13"},     {1.005, "1.00"},  // 1.005 is 1.00499999... as a double
        {2.675, "2.67"},     {-0.001, "0.00"},    {9.995, "9.99"},
        {99.996, "100.00"},  {1e6, "1000000.00"}, {-42.0, "-42.00"},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(ValorSql(valor), esperado) << valor;
}

TEST(ValorFormatado, BrazilianSeparators) {
    struct Caso {
        double valor;
        bool parenteses;
        std::string esperado;
    };
    // Thousands take dots and decimals a comma. With parenteses set, a negative value is wrapped
    // in parentheses instead of a minus sign. -0.001 rounds to zero and gets neither.
    const Caso casos[] = {
        {1234567.891, false, "1.234.567,89"},
        {100.0, false, "100,00"},
        {999.999, false, "1.000,00"},
        {0.5, false, "0,50"},
        {-1234.5, false, "-1.234,50"},
        {-1234.5, true, "(1.234,50)"},
        {1234.5, true, "1.234,50"},
        {-0.001, true, "0,00"},
        {123456789012.0, false, "123.456.789.012,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorFormatado(c.valor, c.parenteses), c.esperado) << c.valor;
}

// Trailing zeros are dropped, and Currency::Parse also reads a comma as the decimal mark.
TEST(MoedaSql, ShortestFormWithAPoint) {
    EXPECT_EQ(MoedaSql(Currency::Parse("12.5")), "12.5");
    EXPECT_EQ(MoedaSql(Currency::Parse("3")), "3");
    EXPECT_EQ(MoedaSql(Currency::Parse("-0.0001")), "-0.0001");
    EXPECT_EQ(MoedaSql(Currency::Parse("1234,56")), "1234.56");
}

// Raw values are in ten-thousandths. 150 (0.0150) goes to 200 because 2 is even, and 50 goes to 0.
TEST(ArredondarCentavos, HalfToEven) {
    // In ten-thousandths: 1.2350 -> 1.24 (4 is even), 1.2250 -> 1.22.
    const std::pair<std::int64_t, std::int64_t> casos[] = {
        {12345, 12300},   {12350, 12400},   {12250, 12200},   {12251, 12300}, {12249, 12200},
        {-12350, -12400}, {-12250, -12200}, {-12251, -12300}, {-50, 0},       {50, 0},
        {150, 200},       {0, 0},           {12300, 12300},
    };
    for (const auto& [bruto, esperado] : casos)
        EXPECT_EQ(ArredondarCentavos(Currency::FromRaw(bruto)).Raw(), esperado) << bruto;
}

TEST(MarcaLojasLeram, OneCharacterPerBranch) {
    // Ids 1 to 79 map to "*", then digits, upper-case letters, symbols and lower-case letters. For
    // example, 10 is "A", 36 is "@" and 79 is "z".
    const std::pair<int, std::string> casos[] = {
        {1, "*"},  {2, "2"},  {9, "9"},  {10, "A"}, {35, "Z"}, {36, "@"},
        {37, "#"}, {43, "("}, {44, ")"}, {53, ":"}, {54, "a"}, {79, "z"},
    };
    for (const auto& [id, marca] : casos) EXPECT_EQ(MarcaLojasLeram(id), marca) << id;

    // Every branch must be told apart in the replication columns.
    std::set<std::string> marcas;
    // Checking all 79 ids for distinct marks catches a repeated character anywhere in the table.
    for (int id = 1; id <= 79; ++id) marcas.insert(MarcaLojasLeram(id));
    EXPECT_EQ(marcas.size(), 79u);
}

TEST(MarcaLojasLeram, OutOfRangeFailsWithTheMessage) {
    // 80 is the first id past the table. The message names the id and "lojas_leram"; 0 and
    // negative ids throw too.
    try {
        MarcaLojasLeram(80);
        FAIL() << "80 deveria falhar";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "O filial_id 80 não pode ser convertido para um \"lojas_leram\" válido");
    }
    EXPECT_THROW(MarcaLojasLeram(0), Exception);
    EXPECT_THROW(MarcaLojasLeram(-3), Exception);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

TEST(TextosSql, DoNotDependOnTheProcessLocale) {
    // While the pt-BR helper is alive, the SQL forms still use a point and the display form keeps
    // its own separators.
    teste::LocalePtBr ptBr;
    EXPECT_EQ(ValorSql(1234.5), "1234.50");
    EXPECT_EQ(MoedaSql(Currency::Parse("12.5")), "12.5");
    EXPECT_EQ(ValorFormatado(1234567.891, false), "1.234.567,89");
    EXPECT_EQ(DataHoraSql(TDateTime::Encode(2024, 3, 5, 14, 7, 9), false), "2024-03-05 14:07:09");
}

}  // namespace
}  // namespace zel
