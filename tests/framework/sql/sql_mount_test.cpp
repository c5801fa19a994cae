/*
 * Tests TSqlMount, which builds an update, insert or replace statement for one table from fields
 * added in order. Plain values become ":name" parameters, kept in Params with their types, while
 * expressions are written straight into the text. An update's WHERE text comes last, with its own
 * values kept in WhereParams. GetSQL returns the lines, GetSQLText joins them with newlines, and
 * Comando turns each ":name" into "?" and lists the values in text order. Failures throw
 * Exceptions, and the tests check their messages exactly.
 */
#include "framework/sql/sql_mount.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

using Linhas = std::vector<std::string>;

// A shared update with five string fields. The accented name with an apostrophe is there to show
// that values never enter the text.
TSqlMount UpdateNotaFiscal() {
    TSqlMount sql(TSqlMount::Update, "nota_fiscal");
    sql.AddString("cnpj_emit", "12345678000195");
    sql.AddString("inscr_emit", "ISENTO");
    sql.AddString("razao_emit", "Farmácia D'Ávila");
    sql.AddString("chave", "3515");
    sql.AddString("lojas_leram", "*");
    sql.SetSqlWhere("where filial_id = 3 and nota_fiscal_id = 10");
    return sql;
}

TEST(TSqlMount, UpdateGivesOneLinePerFieldAndTheWhereTextLast) {
    const TSqlMount sql = UpdateNotaFiscal();
    // The first field has no comma and each later field starts with one. The WHERE text is copied
    // as given.
    EXPECT_EQ(sql.GetSQL(), (Linhas{" update nota_fiscal set ", "cnpj_emit = :cnpj_emit",
                                    ",inscr_emit = :inscr_emit", ",razao_emit = :razao_emit",
                                    ",chave = :chave", ",lojas_leram = :lojas_leram",
                                    "where filial_id = 3 and nota_fiscal_id = 10"}));
    EXPECT_EQ(sql.GetSQLText(),
              " update nota_fiscal set \ncnpj_emit = :cnpj_emit\n,inscr_emit = :inscr_emit\n"
              ",razao_emit = :razao_emit\n,chave = :chave\n,lojas_leram = :lojas_leram\n"
              "where filial_id = 3 and nota_fiscal_id = 10");
    // The values stay out of the text and travel as typed parameters, in order.
    ASSERT_EQ(sql.Params().size(), 5u);
    EXPECT_EQ(sql.Params()[2].Nome, "razao_emit");
    EXPECT_EQ(sql.Params()[2].Tipo, TipoCampo::String);
    EXPECT_EQ(sql.Params()[2].Valor, Variant("Farmácia D'Ávila"));
}

TEST(TSqlMount, InsertAndReplaceListNamesThenValuesWithExpressionsInPlace) {
    // Both kinds give the same name and value lists, and only the first words differ.
    for (const int tipo : {TSqlMount::Insert, TSqlMount::Replace}) {
        TSqlMount sql(tipo, "xml_nfe");
        sql.AddInteger("nota_fiscal_id", 7);
        sql.AddExpression("data_alteracao", "now()");
        sql.AddCurrency("valor", Currency::Parse("10.5"));
        const std::string inicio = tipo == TSqlMount::Insert ? "insert into" : "replace into";
        // The expression appears as written ("now()") in the values list, while the other fields
        // appear as ":name".
        EXPECT_EQ(sql.GetSQL(),
                  (Linhas{inicio + " xml_nfe ( ", "nota_fiscal_id", ",data_alteracao", ",valor",
                          " ) ", " values ( ", ":nota_fiscal_id", ",now()", ",:valor", " ) "}));
        // The expression has no parameter; the others keep theirs.
        ASSERT_EQ(sql.Params().size(), 2u);
        EXPECT_EQ(sql.Params()[0].Nome, "nota_fiscal_id");
        EXPECT_EQ(sql.Params()[1].Nome, "valor");
    }
}

TEST(TSqlMount, TypedShortcutsRecordTheirDataTypes) {
    TSqlMount sql(TSqlMount::Insert, "t");
    sql.AddString("a", "x");
    sql.AddInteger("b", 1);
    // 5'000'000'000 does not fit in 32 bits, and AddInt64 records it as LargeInt.
    sql.AddInt64("c", 5'000'000'000);
    sql.AddCurrency("d", Currency::FromInteger(2));
    sql.AddDate("e", TDateTime::Encode(2024, 2, 29));
    sql.AddDateTime("f", TDateTime::Encode(2024, 2, 29, 13, 5, 7));
    // AddField takes its type explicitly, so a null value still records Integer.
    sql.AddField("g", Variant::Null(), TipoCampo::Integer);
    const std::vector<TipoCampo> esperados{
        TipoCampo::String, TipoCampo::Integer,  TipoCampo::LargeInt, TipoCampo::Currency,
        TipoCampo::Date,   TipoCampo::DateTime, TipoCampo::Integer};
    ASSERT_EQ(sql.Params().size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(sql.Params()[i].Tipo, esperados[i]) << sql.Params()[i].Nome;
    }
    EXPECT_EQ(sql.Params()[2].Valor.AsInt64(), 5'000'000'000);
    EXPECT_TRUE(sql.Params()[6].Valor.IsNull());
    // The local copy carries the same names, types and values.
    const Parametros local = sql.LocalParams();
    ASSERT_EQ(local.size(), sql.Params().size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        EXPECT_EQ(local[i].Nome, sql.Params()[i].Nome);
        EXPECT_EQ(local[i].Tipo, sql.Params()[i].Tipo);
        EXPECT_EQ(local[i].Valor, sql.Params()[i].Valor);
    }
}

// Compares the whole message, so any change of wording fails here.
void EsperarErro(const std::function<void()>& f, const std::string& mensagem) {
    try {
        f();
        ADD_FAILURE() << "esperava o erro " << mensagem;
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), mensagem);
    }
}

TEST(TSqlMount, Errors) {
    EsperarErro([] { (void)TSqlMount(TSqlMount::Update, "t").GetSQL(); },
                "Nao ha campos para gerar a instrucao sql.");
    EsperarErro([] { (void)TSqlMount(TSqlMount::Insert, "t").GetSQLText(); },
                "Nao ha campos para gerar a instrucao sql.");
    EsperarErro(
        [] {
            // The constructor accepts type 3, and it is refused only when the statement is built.
            TSqlMount sql(3, "t");
            sql.AddInteger("a", 1);
            (void)sql.GetSQL();
        },
        "SQLMountType inválido.");
    // An insert refuses a WHERE both when it is set and when it is read.
    EsperarErro([] { TSqlMount(TSqlMount::Insert, "t").SetSqlWhere("where 1"); },
                "SqlWhere nao permitido para insert.");
    EsperarErro([] { (void)TSqlMount(TSqlMount::Insert, "t").GetSqlWhere(); },
                "SqlWhere nao permitido para insert.");
}

TEST(TSqlMount, ReplaceAcceptsAndIgnoresTheWhereText) {
    TSqlMount sql(TSqlMount::Replace, "t");
    sql.SetSqlWhere("where id = 1");
    sql.AddInteger("id", 1);
    EXPECT_EQ(sql.GetSqlWhere(), "where id = 1");
    // The WHERE is stored and can be read back, but it is left out of the replace statement.
    EXPECT_EQ(sql.GetSQL(), (Linhas{"replace into t ( ", "id", " ) ", " values ( ", ":id", " ) "}));
}

TEST(TSqlMount, ClearKeepsTableTypeAndWhere) {
    TSqlMount sql = UpdateNotaFiscal();
    sql.AddExpression("x", "x + 1");
    // Clear also removes expressions, so the statement fails again until a field is added.
    sql.Clear();
    EXPECT_TRUE(sql.Params().empty());
    EXPECT_THROW((void)sql.GetSQL(), Exception);
    sql.AddString("x", "novo");
    EXPECT_EQ(sql.GetSQL(), (Linhas{" update nota_fiscal set ", "x = :x",
                                    "where filial_id = 3 and nota_fiscal_id = 10"}));
    EXPECT_EQ(sql.SQLMountType(), TSqlMount::Update);
    EXPECT_EQ(sql.TableName(), "nota_fiscal");
}

TEST(TSqlMount, EmptyWhereUpdatesEveryRow) {
    TSqlMount sql(TSqlMount::Update, "t");
    sql.AddInteger("a", 1);
    // An empty WHERE still gives a last, empty line, and the update has no condition.
    EXPECT_EQ(sql.GetSQL(), (Linhas{" update t set ", "a = :a", ""}));
}

TEST(TSqlMount, WhereValuesBindLikeColumnsInTheOrderTheTextNamesThem) {
    TSqlMount sql(TSqlMount::Update, "nota_fiscal");
    sql.AddString("chave", "3515");
    sql.AddExpression("alterado", "now()");
    sql.AddString("lojas_leram", "*");
    // Given out of order and in another case: the text decides the order.
    sql.SetSqlWhere("where filial_id = :Filial and nota_fiscal_id = :nota and obs <> ':x'");
    sql.AddWhereValue("nota", Variant(10));
    sql.AddWhereValue("filial", Variant("O'Brien \\"), TipoCampo::String);
    EXPECT_EQ(sql.GetSQL().back(),
              "where filial_id = :Filial and nota_fiscal_id = :nota and obs <> ':x'");

    const ComandoSql c = sql.Comando();
    EXPECT_EQ(c.Original, sql.GetSQLText());
    // Each real ":name" becomes "?", the expression stays as written, and the quoted ':x' is left
    // untouched.
    EXPECT_EQ(c.Traducao.Texto,
              " update nota_fiscal set \nchave = ?\n,alterado = now()\n,lojas_leram = ?\n"
              "where filial_id = ? and nota_fiscal_id = ? and obs <> ':x'");
    ASSERT_EQ(c.Valores.size(), 4u);
    // Column values come first, in field order. WHERE values follow in the order the text names
    // them, filial before nota, not in the order they were added.
    const std::vector<std::string> nomes{"chave", "lojas_leram", "filial", "nota"};
    for (std::size_t i = 0; i < nomes.size(); ++i) EXPECT_EQ(c.Valores[i].Nome, nomes[i]);
    // The value with a quote and a backslash travels unchanged as a parameter and is never escaped
    // into the text.
    EXPECT_EQ(c.Valores[2].Valor, Variant("O'Brien \\"));
    EXPECT_EQ(c.Valores[2].Tipo, TipoCampo::String);
    // No type was given for nota, so its type stays Desconhecido.
    EXPECT_EQ(c.Valores[3].Tipo, TipoCampo::Desconhecido);  // bound with the value's own type
    // The column values stay apart from the WHERE's.
    EXPECT_EQ(sql.Params().size(), 2u);
    EXPECT_EQ(sql.WhereParams().size(), 2u);
    // Clear keeps the WHERE with its values.
    sql.Clear();
    sql.AddInteger("x", 1);
    // After Clear there is one column value plus the two WHERE values, so 1 + 2 = 3.
    EXPECT_EQ(sql.Comando().Valores.size(), 3u);
}

TEST(TSqlMount, WhereValuesThatCannotBindAsMeantAreRefused) {
    // Each case below is a WHERE value that could bind to something other than what was meant.
    EsperarErro([] { TSqlMount(TSqlMount::Insert, "t").AddWhereValue("id", Variant(1)); },
                "SqlWhere nao permitido para insert.");
    EsperarErro(
        [] {
            TSqlMount sql(TSqlMount::Update, "t");
            sql.AddInteger("id", 2);
            sql.SetSqlWhere("where id = :ID");
            // The refusal comes from Comando: a WHERE name equal to a column name would let one
            // name stand for two values.
            sql.AddWhereValue("ID", Variant(1));
            (void)sql.Comando();
        },
        "Parâmetro do where com o nome de uma coluna: ID");
    EsperarErro(
        [] {
            TSqlMount sql(TSqlMount::Update, "t");
            sql.AddInteger("a", 2);
            // A WHERE parameter with no value is refused when Comando builds the statement.
            sql.SetSqlWhere("where id = :id");
            (void)sql.Comando();
        },
        "Parâmetro sem valor: id");
    // A misspelt name must not leave an update without its condition.
    EsperarErro(
        [] {
            TSqlMount sql(TSqlMount::Update, "t");
            sql.AddInteger("a", 2);
            sql.SetSqlWhere("where 1 = 1");
            // The text has no :id, so the value has nowhere to go and the whole command is
            // refused.
            sql.AddWhereValue("id", Variant(1));
            (void)sql.Comando();
        },
        "Parâmetro do where ausente do texto: id");
    // A replace ignores the WHERE, values included.
    TSqlMount replace(TSqlMount::Replace, "t");
    replace.AddInteger("a", 2);
    replace.SetSqlWhere("where id = :id");
    replace.AddWhereValue("id", Variant(1));
    // Only the column value remains, because the WHERE and its value are both dropped.
    EXPECT_EQ(replace.Comando().Valores.size(), 1u);
}

}  // namespace
}  // namespace zel
