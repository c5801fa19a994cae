/*
 * Checks the DataSet cursor. Rows are added as optional strings against typed field definitions
 * and read back by field name in any letter case through typed accessors. They are walked with
 * First, Next and Eof, or with range-for over Linha rows. A NULL cell reads as its type's empty
 * value, and reading past the last row or an unknown field raises Exception.
 */
#include "framework/db/dataset.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

// The first row fills every field. The second leaves all but Id NULL, so every typed accessor
// meets a null.
DataSet Exemplo() {
    DataSet d({{"Id", TipoCampo::Integer, 0},
               {"valor", TipoCampo::Currency, 4},
               {"emissao", TipoCampo::DateTime, 0},
               {"nome", TipoCampo::String, 0}});
    d.AcrescentarLinha({"1", "1234567.8912", "2024-02-29 13:05:07", "Ação"});
    d.AcrescentarLinha({"2", std::nullopt, std::nullopt, std::nullopt});
    return d;
}

TEST(DataSet, CursorAndTypedReadsByNameInAnyCase) {
    DataSet d = Exemplo();
    EXPECT_EQ(d.RecordCount(), 2);
    EXPECT_FALSE(d.IsEmpty());
    EXPECT_EQ(d.AsInteger("ID"), 1);
    // The text "1234567.8912" with the field's 4 decimals becomes the raw value 12345678912, that
    // is 1234567.8912 times 10^4.
    EXPECT_EQ(d.AsCurrency("VALOR"), Currency::FromRaw(12345678912));
    EXPECT_EQ(d.AsDateTime("Emissao"), TDateTime::Encode(2024, 2, 29, 13, 5, 7));
    EXPECT_EQ(d.AsString("nome"), "Ação");
    EXPECT_EQ(d.Valor("valor"), Variant(Currency::FromRaw(12345678912)));
    d.Next();
    EXPECT_FALSE(d.Eof());
    EXPECT_TRUE(d.IsNull("valor"));
    EXPECT_EQ(d.AsString("nome"), "");
    EXPECT_EQ(d.AsCurrency("valor"), Currency());
    EXPECT_TRUE(d.AsDateTime("emissao").IsZero());
    EXPECT_TRUE(d.Valor("nome").IsNull());
    d.Next();
    EXPECT_TRUE(d.Eof());
    // Eof is true here, so the typed read raises instead of giving a default.
    EXPECT_THROW((void)d.AsInteger("id"), Exception);
    d.First();
    EXPECT_EQ(d.AsInteger("id"), 1);
    EXPECT_THROW((void)d.AsInteger("nao_existe"), Exception);
}

TEST(DataSet, RowIterationVisitsEveryRowInOrder) {
    const DataSet d = Exemplo();
    std::vector<int> ids;
    for (const Linha linha : d) ids.push_back(linha.AsInteger("id"));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_TRUE(DataSet({{"a", TipoCampo::String, 0}}).IsEmpty());
}

}  // namespace
}  // namespace zel
