#include "framework/db/conexao.h"

#include <gtest/gtest.h>

#include "support/banco_de_teste.h"

namespace zel {
namespace {

using teste::BancoDeTeste;

DadosConexao DadosDe(const BancoDeTeste& b) {
    const auto& s = b.Servidor();
    return DadosConexao{s.host, b.Nome(), s.usuario, s.senha, s.porta};
}

class ConexaoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        banco_ = std::make_unique<BancoDeTeste>();
        banco_->Executar(
            "create table valores (id int primary key, texto varchar(200), valor decimal(19,4),"
            " dia date, momento datetime, real_ double, grande mediumtext, bytes blob)");
    }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        banco_->Executar("delete from valores");
        conexao_.Conectar(DadosDe(*banco_));
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    Conexao conexao_;
};
std::unique_ptr<BancoDeTeste> ConexaoTest::banco_;

TEST_F(ConexaoTest, ParametersBindByFirstAppearanceWhateverTheirNames) {
    // :p2 comes first in the text, so it takes the first value.
    const auto d = conexao_.Abrir("select :p2 as a, :p1 as b, :p2 as c, ':p1' as d",
                                  ParametrosDe({Variant("primeiro"), Variant(2)}));
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->AsString("a"), "primeiro");
    EXPECT_EQ(d->AsInteger("b"), 2);
    EXPECT_EQ(d->AsString("c"), "primeiro");
    EXPECT_EQ(d->AsString("d"), ":p1");
}

TEST_F(ConexaoTest, TextsReachTheLatin1ColumnUnchanged) {
    const std::vector<std::string> textos{"O'Brien \"aspas\" \\n \\' barra\\",
                                          "Ação Çé ñ ü º ª £ €", "'; drop table valores; --",
                                          std::string(1000, 'x')};
    int id = 0;
    for (const auto& t : textos) {
        ++id;
        EXPECT_EQ(conexao_.Executar("insert into valores (id, texto, grande) values (:id, :t, :t)",
                                    ParametrosDe({Variant(id), Variant(t.substr(0, 200))})),
                  1u);
        // Read back through a prepared statement (long values need a second fetch) and the
        // text protocol; the server's own length shows nothing was altered on the way.
        const auto d = conexao_.Abrir(
            "select texto, grande, char_length(texto) n from valores "
            "where id = :id",
            ParametrosDe({Variant(id)}));
        EXPECT_EQ(d->AsString("texto"), t.substr(0, 200));
        EXPECT_EQ(d->AsString("grande"), t.substr(0, 200));
        const auto texto =
            conexao_.Abrir("select texto from valores where id = " + std::to_string(id));
        EXPECT_EQ(texto->AsString("texto"), t.substr(0, 200));
    }
    EXPECT_EQ(banco_->Escalar("select count(*) from valores"), "4");
    EXPECT_EQ(banco_->Escalar("select texto from valores where id = 2"), "Ação Çé ñ ü º ª £ €");
    // A long text through a prepared result needs more than the first buffer.
    const std::string longo(70000, 'z');
    conexao_.Executar("update valores set grande = :g where id = 1",
                      ParametrosDe({Variant(longo)}));
    EXPECT_EQ(
        conexao_.Abrir("select grande from valores where id = :id", ParametrosDe({Variant(1)}))
            ->AsString("grande"),
        longo);
}

TEST_F(ConexaoTest, DatesMoneyAndNullsRoundTripExactly) {
    const TDateTime dia = TDateTime::Encode(2024, 2, 29);
    const TDateTime momento = TDateTime::Encode(1999, 12, 31, 23, 59, 58);
    const Currency valor = Currency::Parse("-922337203685477.5807");
    Parametros p{{"id", TipoCampo::Integer, Variant(1)},
                 {"valor", TipoCampo::Currency, Variant(valor)},
                 {"dia", TipoCampo::Date, Variant(dia)},
                 {"momento", TipoCampo::DateTime, Variant(momento)},
                 {"real_", TipoCampo::Float, Variant(0.1)},
                 {"texto", TipoCampo::String, Variant::Null()},
                 {"bytes", TipoCampo::Blob, Variant(std::string("\0\xff\x01", 3))}};
    conexao_.Executar(
        "insert into valores (id, valor, dia, momento, real_, texto, bytes) values "
        "(:id, :valor, :dia, :momento, :real_, :texto, :bytes)",
        p);
    EXPECT_EQ(banco_->Escalar("select concat(valor, '|', dia, '|', momento) from valores"),
              "-922337203685477.5807|2024-02-29|1999-12-31 23:59:58");
    for (const bool preparado : {true, false}) {
        const auto d = preparado ? conexao_.Abrir("select * from valores where id = :id",
                                                  ParametrosDe({Variant(1)}))
                                 : conexao_.Abrir("select * from valores where id = 1");
        EXPECT_EQ(d->AsCurrency("valor"), valor);
        EXPECT_EQ(d->Valor("valor"), Variant(valor));
        EXPECT_EQ(d->AsDateTime("dia"), dia);
        EXPECT_EQ(d->AsDateTime("momento"), momento);
        EXPECT_DOUBLE_EQ(d->AsFloat("real_"), 0.1);
        EXPECT_TRUE(d->IsNull("texto"));
        EXPECT_TRUE(d->IsNull("grande"));
        EXPECT_EQ(d->AsString("bytes"), std::string("\0\xff\x01", 3));
        EXPECT_EQ(d->Valor("id"), Variant(std::int64_t{1}));
    }
}

// Integers of every width and sign read the same through a prepared
// statement (fetched as numbers) as the server writes them in the text
// protocol, extremes, NULL and padded columns included.
TEST_F(ConexaoTest, IntegersOfEveryKindReadAsTheServerWritesThem) {
    banco_->Executar(
        "create table if not exists inteiros (id int primary key, a tinyint, b smallint unsigned,"
        " c mediumint, d int, e bigint, f bigint unsigned, g int(6) zerofill, h year,"
        " i tinyint(1))");
    banco_->Executar("delete from inteiros");
    banco_->Executar(
        "insert into inteiros values (1, -128, 65535, -8388608, -2147483648,"
        " -9223372036854775808, 18446744073709551615, 42, 2026, 1),"
        " (2, 127, 0, 8388607, 2147483647, 9223372036854775807, 0, 0, 1999, 0),"
        " (3, null, null, null, null, null, null, null, null, null)");
    const auto texto = conexao_.Abrir("select * from inteiros order by id");
    const auto preparado = conexao_.Abrir("select * from inteiros where id > :id order by id",
                                          ParametrosDe({Variant(0)}));
    ASSERT_EQ(texto->RecordCount(), 3);
    ASSERT_EQ(preparado->RecordCount(), 3);
    for (std::size_t l = 0; l < 3; ++l) {
        for (std::size_t c = 0; c < texto->FieldCount(); ++c) {
            EXPECT_EQ(preparado->CelulasDaLinha(l)[c], texto->CelulasDaLinha(l)[c])
                << "linha " << l << " coluna " << c;
        }
    }
    EXPECT_EQ(preparado->CelulasDaLinha(0)[6], "18446744073709551615");
    EXPECT_EQ(preparado->CelulasDaLinha(0)[7], "000042");
}

TEST_F(ConexaoTest, RowsAffectedCountRowsFoundEvenWhenUnchanged) {
    banco_->Executar("insert into valores (id, texto) values (1, 'a'), (2, 'a'), (3, 'b')");
    EXPECT_EQ(conexao_.Executar("update valores set texto = :t where texto = 'a'",
                                ParametrosDe({Variant("a")})),
              2u);
    EXPECT_EQ(conexao_.Executar("update valores set texto = 'c' where id > 1"), 2u);
    EXPECT_EQ(conexao_.Executar("delete from valores where id = :id", ParametrosDe({Variant(9)})),
              0u);
    EXPECT_EQ(conexao_.Executar("delete from valores"), 3u);
    const auto vazio =
        conexao_.Abrir("select id from valores where id = :id", ParametrosDe({Variant(1)}));
    EXPECT_TRUE(vazio->IsEmpty());
    EXPECT_TRUE(vazio->TemCampo("ID"));
}

TEST_F(ConexaoTest, ErrorsCarryTheServersMessageAndTheStatementButNoValues) {
    try {
        conexao_.Abrir("select * from nao_existe where id = :id",
                       ParametrosDe({Variant("segredo")}));
        FAIL() << "esperava erro";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Codigo(), 1146u);
        EXPECT_NE(e.MensagemServidor().find("nao_existe"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Comando: select * from nao_existe where id = :id"),
                  std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
    }
    // One value short or one too many is refused before anything runs.
    EXPECT_THROW(conexao_.Executar("insert into valores (id, texto) values (:a, :b)",
                                   ParametrosDe({Variant(1)})),
                 ErroBanco);
    EXPECT_THROW(conexao_.Executar("delete from valores", ParametrosDe({Variant(1)})), ErroBanco);
    EXPECT_EQ(banco_->Escalar("select count(*) from valores"), "0");
}

TEST_F(ConexaoTest, ConnectionFailuresAndClosedConnections) {
    DadosConexao errado = DadosDe(*banco_);
    errado.Senha = "errada";
    Conexao outra;
    try {
        outra.Conectar(errado);
        FAIL() << "esperava erro";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.Codigo(), 1045u);
        EXPECT_NE(e.MensagemServidor().find("Access denied"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos);
    }
    EXPECT_FALSE(outra.Conectado());
    EXPECT_THROW(outra.Executar("select 1"), ErroBanco);
    conexao_.Desconectar();
    EXPECT_FALSE(conexao_.Conectado());
}

}  // namespace
}  // namespace zel
