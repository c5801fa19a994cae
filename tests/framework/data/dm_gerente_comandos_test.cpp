#include <gtest/gtest.h>

#include "ambiente_dados.h"

namespace zel {
namespace {

using teste::AmbienteDados;
using teste::BancoDeTeste;

class ComandosTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        banco_ = std::make_unique<BancoDeTeste>();
        banco_->Executar(
            "create table produto (id int primary key, nome varchar(100), preco decimal(15,4),"
            " validade date, alterado datetime, estoque bigint, obs varchar(100) null)");
    }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        banco_->Executar(
            "delete from produto; insert into produto (id, nome, preco, obs) values"
            " (1, 'Dipirona', 12.3400, null), (2, 'Soro', 5.0000, 'x'), (3, 'Gaze', 1.5, 'x')");
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(2);
        ASSERT_TRUE(dm().Conectar());
    }
    static TdmGerente& dm() { return dmGerente(); }
    const std::vector<teste::InteracaoComAcoes::Registro>& caixas() const {
        return amb_.interacao->registros;
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};
std::unique_ptr<BancoDeTeste> ComandosTest::banco_;

TEST_F(ComandosTest, ExecSQLAnswersRowsAffected) {
    EXPECT_EQ(dm().ExecSQL("update produto set obs = 'x' where id > 1"), 2);
    EXPECT_EQ(dm().ExecSQL("delete from produto where id = 99"), 0);
    EXPECT_EQ(dm().ExecSQL("delete from produto"), 3);
}

TEST_F(ComandosTest, ScalarsOfTheMainConnectionWithDefaults) {
    EXPECT_EQ(dm().ExecuteScalar("select nome from produto where id = 2"), Variant("Soro"));
    EXPECT_EQ(dm().ExecuteScalar("select preco from produto where id = 1"),
              Variant(Currency::Parse("12.34")));
    EXPECT_TRUE(dm().ExecuteScalar("select obs from produto where id = 1").IsNull());
    EXPECT_TRUE(dm().ExecuteScalar("select obs from produto where id = 9").IsNull());
    // Def: null and no row give the default; a value comes back unchanged.
    EXPECT_EQ(dm().ExecuteScalarDef("select obs from produto where id = 1", "padrao"),
              Variant("padrao"));
    EXPECT_EQ(dm().ExecuteScalarDef("select obs from produto where id = 9", 7), Variant(7));
    EXPECT_EQ(dm().ExecuteScalarDef("select obs from produto where id = 2", "padrao"),
              Variant("x"));
    // Parameters bind by first appearance: the first value goes to :p2.
    EXPECT_EQ(
        dm().ExecuteScalarParams("select nome from produto where id = :p2 and preco > :p1", {3, 1}),
        Variant("Gaze"));
    EXPECT_EQ(dm().ExecuteScalarParamsDef("select obs from produto where id = :id", -1, {1}),
              Variant(-1));
    EXPECT_EQ(dm().ExecuteScalarParamsDef("select obs from produto where id = :id", -1, {2}),
              Variant("x"));
    EXPECT_TRUE(caixas().empty());
}

TEST_F(ComandosTest, ExecuteScalarShowsTheErrorAndRaises) {
    const std::string sql = "select nada from nao_existe";
    EXPECT_THROW(dm().ExecuteScalar(sql), ErroBanco);
    EXPECT_THROW(dm().ExecuteScalarParamsDef("select :a from nao_existe", 0, {1}), ErroBanco);
    ASSERT_EQ(caixas().size(), 2u);
    EXPECT_EQ(caixas()[0].titulo, "Erro...");
    EXPECT_EQ(caixas()[0].icone, Icone::Erro);
    EXPECT_EQ(caixas()[0].texto, "Erro no método executescalar, erro: Table '" + banco_->Nome() +
                                     ".nao_existe' doesn't exist\r\nComando: " + sql);
    EXPECT_EQ(caixas()[1].texto, "Erro no método executescalar, erro: Table '" + banco_->Nome() +
                                     ".nao_existe' doesn't exist\r\nComando: select :a from "
                                     "nao_existe");
}

TEST_F(ComandosTest, DataSetsOfTheMainConnection) {
    auto todos = dm().AbreDataSet("select id, nome, preco from produto order by id");
    ASSERT_EQ(todos->RecordCount(), 3);
    std::vector<std::string> nomes;
    for (; !todos->Eof(); todos->Next()) nomes.push_back(todos->AsString("NOME"));
    EXPECT_EQ(nomes, (std::vector<std::string>{"Dipirona", "Soro", "Gaze"}));
    TdmGerente::FechaDataSet(todos);
    EXPECT_EQ(todos, nullptr);

    const auto filtrado =
        dm().AbreDataSetParams("select id from produto where obs = :o and id <> :id", {"x", 2});
    ASSERT_EQ(filtrado->RecordCount(), 1);
    EXPECT_EQ(filtrado->AsInteger("id"), 3);
    EXPECT_EQ(dm().AbreQuery("select * from produto")->RecordCount(), 3);
    EXPECT_EQ(dm().AbreQueryParams("select * from produto where id < :id", {3})->RecordCount(), 2);

    try {
        dm().AbreDataSet("select * from nao_existe");
        FAIL() << "esperava erro";
    } catch (const Exception& e) {
        const std::string m = e.what();
        EXPECT_EQ(m.rfind("Erro ao abrir dataset. Erro: Table '" + banco_->Nome() +
                              ".nao_existe' doesn't exist",
                          0),
                  0u)
            << m;
    }
    EXPECT_THROW(dm().AbreQueryParams("select * from nao_existe where id = :id", {1}), ErroBanco);
    EXPECT_TRUE(caixas().empty());
}

TEST_F(ComandosTest, AbreDataSetParamsShowsTheFailureAndDoesNotPassItOffAsEmpty) {
    EXPECT_THROW(dm().AbreDataSetParams("select * from nao_existe where id = :id", {1}), ErroBanco);
    ASSERT_EQ(caixas().size(), 1u);
    EXPECT_FALSE(caixas()[0].pergunta);
    EXPECT_NE(caixas()[0].texto.find("nao_existe' doesn't exist"), std::string::npos);
}

TEST_F(ComandosTest, HelpersOfTheLocalConnection) {
    const auto d =
        dm().AbreDataSetLocal("select nome from produto where id in (:a, :b) order by id", {3, 1});
    ASSERT_EQ(d->RecordCount(), 2);
    EXPECT_EQ(d->AsString("nome"), "Dipirona");
    EXPECT_THROW(dm().AbreDataSetLocal("select * from nao_existe"), ErroBanco);
    EXPECT_EQ(dm().AbreQueryLocal("select * from produto")->RecordCount(), 3);
    EXPECT_EQ(
        dm().AbreQueryLocalParams("select * from produto where obs = :o", {"x"})->RecordCount(), 2);

    EXPECT_TRUE(dm().ExisteRegistro("select 1 from produto where id = :id", {1}));
    EXPECT_TRUE(dm().ExisteRegistro("select 1 from produto where obs = :o", {"x"}));
    EXPECT_FALSE(dm().ExisteRegistro("select 1 from produto where id = :id", {9}));
    EXPECT_FALSE(dm().ExisteRegistro("select 1 from produto where obs is null and id > 1"));

    struct Caso {
        std::string sql;
        ListaParametros parametros;
        Variant esperado;
    };
    const std::vector<Caso> casos{
        {"select nome from produto where id = :id", {2}, Variant("Soro")},
        {"select nome from produto where id = :id", {9}, Variant("padrao")},     // no row
        {"select obs from produto where id = :id", {1}, Variant("padrao")},      // null
        {"select nome from nao_existe where id = :id", {1}, Variant("padrao")},  // failure
        {"select nome from produto where id = :id", {}, Variant("padrao")},      // value missing
    };
    for (const auto& c : casos) {
        EXPECT_EQ(dm().ExecuteScalarLocal(c.sql, "padrao", c.parametros), c.esperado) << c.sql;
    }
    EXPECT_EQ(dm().ExecuteScalarLocalDef("select count(*) from produto", 0),
              Variant(std::int64_t{3}));
    EXPECT_EQ(dm().ExecuteScalarLocalDef("select max(obs) from produto where id = 1", 0),
              Variant(0));
    EXPECT_TRUE(caixas().empty());  // failures of the local scalar are silent
}

TEST_F(ComandosTest, BuilderStatementsReachTheDatabaseWithExactValues) {
    const std::string texto = "O'Brien \"Ação\" C:\\dir\\ \\' :nome";
    const TDateTime validade = TDateTime::Encode(2025, 12, 31);
    const TDateTime alterado = TDateTime::Encode(2024, 1, 2, 3, 4, 5);
    TSqlMount insert(TSqlMount::Insert, "produto");
    insert.AddInteger("id", 10);
    insert.AddString("nome", texto);
    insert.AddCurrency("preco", Currency::Parse("99999999999.9999"));
    insert.AddDate("validade", validade);
    insert.AddDateTime("alterado", alterado);
    insert.AddInt64("estoque", 9'000'000'000'000'000'000);
    insert.AddField("obs", Variant::Null(), TipoCampo::String);
    EXPECT_EQ(dm().ExecSqlMount(insert), 1);

    const auto d = dm().AbreDataSetLocal("select * from produto where id = :id", {10});
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->AsString("nome"), texto);
    EXPECT_EQ(d->AsCurrency("preco"), Currency::Parse("99999999999.9999"));
    EXPECT_EQ(d->AsDateTime("validade"), validade);
    EXPECT_EQ(d->AsDateTime("alterado"), alterado);
    EXPECT_EQ(d->AsInt64("estoque"), 9'000'000'000'000'000'000);
    EXPECT_TRUE(d->IsNull("obs"));
    EXPECT_EQ(banco_->Escalar("select nome from produto where id = 10"), texto);
    EXPECT_EQ(banco_->Escalar("select concat(preco, ' ', validade, ' ', alterado) from produto "
                              "where id = 10"),
              "99999999999.9999 2025-12-31 2024-01-02 03:04:05");

    // An update through the local connection, with a raw expression and the WHERE text.
    TSqlMount update(TSqlMount::Update, "produto");
    update.AddExpression("estoque", "estoque - 1");
    update.AddCurrency("preco", Currency::Parse("-0.0001"));
    update.SetSqlWhere("where id = 10 or id = 1");
    EXPECT_EQ(dm().ExecSqlMountLocal(update), 2);
    EXPECT_EQ(banco_->Escalar("select concat(estoque, ' ', preco) from produto where id = 10"),
              "8999999999999999999 -0.0001");
    // Rewriting a value it already has still counts the row found.
    TSqlMount igual(TSqlMount::Update, "produto");
    igual.AddString("nome", "Gaze");
    igual.SetSqlWhere("where id = 3");
    EXPECT_EQ(dm().ExecSqlMountLocal(igual), 1);

    // A replace of an existing row deletes and inserts it: two rows affected.
    TSqlMount replace(TSqlMount::Replace, "produto");
    replace.AddInteger("id", 2);
    replace.AddString("nome", "Soro 500ml");
    EXPECT_EQ(dm().ExecSqlMount(replace), 2);
    EXPECT_EQ(dm().ExecuteScalarParams("select nome from produto where id = :id", {2}),
              Variant("Soro 500ml"));
    EXPECT_TRUE(dm().ExecuteScalarParams("select preco from produto where id = :id", {2}).IsNull());
}

TEST_F(ComandosTest, BuilderUpdateFindsItsRowThroughABoundWhereValue) {
    const std::string chave = "O'Brien \"Ação\" C:\\dir\\ \\' -- :x";
    ASSERT_EQ(dm().DBLocal().Executar("update produto set obs = :o where id = 2",
                                      ParametrosDe({Variant(chave)})),
              1u);
    ASSERT_EQ(banco_->Escalar("select obs from produto where id = 2"), chave);

    TSqlMount update(TSqlMount::Update, "produto");
    update.AddString("nome", chave);
    update.SetSqlWhere("where obs = :obs and id <> :id");
    update.AddWhereValue("obs", Variant(chave));
    update.AddWhereValue("id", Variant(99));
    EXPECT_EQ(dm().ExecSqlMountLocal(update), 1);
    EXPECT_EQ(banco_->Escalar("select nome from produto where id = 2"), chave);
    EXPECT_EQ(dm().ExecSqlMount(update), 1);
    // The other rows kept their names: the value matched only its own row.
    EXPECT_EQ(banco_->Escalar("select group_concat(nome order by id) from produto"),
              "Dipirona," + chave + ",Gaze");
}

TEST_F(ComandosTest, FailingBuilderStatementsCarryTheServersMessage) {
    TSqlMount duplicado(TSqlMount::Insert, "produto");
    duplicado.AddInteger("id", 1);
    try {
        dm().ExecSqlMount(duplicado);
        FAIL() << "esperava erro";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Codigo(), 1062u);
        EXPECT_NE(e.MensagemServidor().find("Duplicate entry '1'"), std::string::npos);
    }
    TSqlMount vazio(TSqlMount::Update, "produto");
    EXPECT_THROW(dm().ExecSqlMountLocal(vazio), Exception);
    EXPECT_EQ(banco_->Escalar("select count(*) from produto"), "3");
}

}  // namespace
}  // namespace zel
