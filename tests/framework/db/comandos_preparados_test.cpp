#include "framework/db/comandos_preparados.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/db/conexao.h"
#include "support/banco_de_teste.h"

namespace zel {
namespace {

using teste::BancoDeTeste;

// The server's own count of what this session did, so the tests see real
// prepares and closes rather than our bookkeeping.
class ComandosPreparadosTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        banco_ = std::make_unique<BancoDeTeste>();
        banco_->Executar(
            "create table item (id int primary key, nome varchar(50));"
            "insert into item values (1, 'um'), (2, 'dois'), (3, 'tres')");
    }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        const auto& s = banco_->Servidor();
        conexao_.Conectar(DadosConexao{s.host, banco_->Nome(), s.usuario, s.senha, s.porta});
    }

    long Contador(const std::string& nome) {
        const auto d = conexao_.Abrir("show session status like '" + nome + "'");
        return d->AsInteger("Value");
    }
    std::string Nome(const std::string& sql, int id) {
        return conexao_.Abrir(sql, ParametrosDe({Variant(id)}))->AsString("nome");
    }

    static constexpr const char* kA = "select nome from item where id = :id";
    static constexpr const char* kB = "select nome from item where id = :id and 1 = 1";
    static constexpr const char* kC = "select nome from item where id = :id and 2 = 2";
    static std::unique_ptr<BancoDeTeste> banco_;
    Conexao conexao_;
};
std::unique_ptr<BancoDeTeste> ComandosPreparadosTest::banco_;

TEST_F(ComandosPreparadosTest, AStatementRunAgainIsOnlyExecuted) {
    const long antes = Contador("Com_stmt_prepare");
    for (int id : {1, 2, 3, 1}) {
        EXPECT_EQ(Nome(kA, id), (std::array<const char*, 4>{"", "um", "dois", "tres"}[id]));
    }
    EXPECT_EQ(Contador("Com_stmt_prepare") - antes, 1);
    // Writes too, with the rows they affect counted each time.
    const std::string upd = "update item set nome = :n where id = :id";
    EXPECT_EQ(conexao_.Executar(upd, ParametrosDe({Variant("x"), Variant(9)})), 0u);
    EXPECT_EQ(conexao_.Executar(upd, ParametrosDe({Variant("um"), Variant(1)})), 1u);
    EXPECT_EQ(Contador("Com_stmt_prepare") - antes, 2);
    EXPECT_EQ(conexao_.ComandosPreparadosGuardados(), 2u);
}

TEST_F(ComandosPreparadosTest, TheLeastRecentlyUsedIsClosedPastTheLimit) {
    conexao_.DefinirLimiteDeComandos(2);
    const long prepares = Contador("Com_stmt_prepare");
    const long closes = Contador("Com_stmt_close");
    EXPECT_EQ(Nome(kA, 1), "um");
    EXPECT_EQ(Nome(kB, 2), "dois");
    EXPECT_EQ(Nome(kA, 3), "tres");  // A is now the most recent
    EXPECT_EQ(Nome(kC, 1), "um");    // B goes
    EXPECT_EQ(Nome(kA, 2), "dois");  // still kept
    EXPECT_EQ(Nome(kB, 3), "tres");  // prepared again; C goes
    EXPECT_EQ(conexao_.ComandosPreparadosGuardados(), 2u);
    EXPECT_EQ(Contador("Com_stmt_prepare") - prepares, 4);
    EXPECT_EQ(Contador("Com_stmt_close") - closes, 2);  // closed on the server too
}

TEST_F(ComandosPreparadosTest, AReopenedOrLostSessionPreparesAgain) {
    EXPECT_EQ(Nome(kA, 1), "um");
    // Reopened: the new session has its own counters and prepares again.
    conexao_.Conectar(conexao_.Dados());
    EXPECT_EQ(conexao_.ComandosPreparadosGuardados(), 0u);
    EXPECT_EQ(Nome(kA, 2), "dois");
    EXPECT_EQ(Contador("Com_stmt_prepare"), 1);

    // Lost: killed from outside. The statement that meets it fails with the
    // server's error, and after reconnecting the same text simply works.
    const auto id = conexao_.Abrir("select connection_id() as id")->AsInt64("id");
    banco_->Executar("kill " + std::to_string(id));
    EXPECT_THROW(Nome(kA, 3), ErroBanco);
    EXPECT_EQ(conexao_.ComandosPreparadosGuardados(), 0u);
    conexao_.Conectar(conexao_.Dados());
    EXPECT_EQ(Nome(kA, 3), "tres");
}

TEST_F(ComandosPreparadosTest, AFailedExecutionIsNotReusedAndTheTableMayChange) {
    const std::string ins = "insert into item (id, nome) values (:id, :n)";
    const long antes = Contador("Com_stmt_prepare");
    EXPECT_THROW(conexao_.Executar(ins, ParametrosDe({Variant(1), Variant("repetido")})),
                 ErroBanco);
    EXPECT_EQ(conexao_.Executar(ins, ParametrosDe({Variant(4), Variant("quatro")})), 1u);
    EXPECT_EQ(Contador("Com_stmt_prepare") - antes, 2);  // the failed handle was closed

    // A kept "select *" follows the table's columns after it changes.
    const std::string todos = "select * from item where id = :id";
    EXPECT_EQ(conexao_.Abrir(todos, ParametrosDe({Variant(4)}))->FieldCount(), 2u);
    banco_->Executar("alter table item add column preco decimal(10,2) default 1.5");
    const auto d = conexao_.Abrir(todos, ParametrosDe({Variant(4)}));
    ASSERT_EQ(d->FieldCount(), 3u);
    EXPECT_EQ(d->AsString("nome"), "quatro");
    EXPECT_EQ(d->AsCurrency("preco"), Currency::Parse("1.5"));
    banco_->Executar("alter table item drop column preco; delete from item where id = 4");
}

}  // namespace
}  // namespace zel
