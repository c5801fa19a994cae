#include <gtest/gtest.h>

#include "ambiente_dados.h"
#include "framework/util/sql_texto.h"

namespace zel {
namespace {

using teste::AmbienteDados;
using teste::BancoDeTeste;

const std::string kInicio = "Não foi possível conectar no banco de dados local. Erro: ";
const std::string kFim = "\r\nDeseja tentar novamente?";

class ConectarTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { banco_ = std::make_unique<BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }

    void EsperarPergunta(std::size_t i, const std::string& trecho) const {
        ASSERT_LT(i, amb_.interacao->registros.size());
        const auto& r = amb_.interacao->registros[i];
        EXPECT_TRUE(r.pergunta);
        EXPECT_EQ(r.titulo, "Erro");
        EXPECT_EQ(r.icone, Icone::Erro);
        EXPECT_EQ(r.texto.rfind(kInicio, 0), 0u) << r.texto;
        EXPECT_TRUE(r.texto.ends_with(kFim)) << r.texto;
        EXPECT_NE(r.texto.find(trecho), std::string::npos) << r.texto;
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};
std::unique_ptr<BancoDeTeste> ConectarTest::banco_;

TEST_F(ConectarTest, ConnectsBothSessionsAsRootAndStoresTheReplicationMark) {
    // The file's user serves only the direct connection.
    const auto& s = banco_->Servidor();
    amb_.app.Escrever({{"DatabaseIP", s.host},
                       {"Porta", std::to_string(s.porta)},
                       {"Databasename", banco_->Nome()},
                       {"Usuario", "ninguem"},
                       {"Senha", s.senha}});
    amb_.FilialDoIni(12);
    auto& dm = dmGerente();
    EXPECT_TRUE(dm.Conectar());
    EXPECT_TRUE(amb_.interacao->registros.empty());
    EXPECT_TRUE(dm.BancodeDados().Conectado());
    EXPECT_TRUE(dm.DBLocal().Conectado());
    EXPECT_EQ(dm.DBLocal().Dados().Usuario, "root");
    EXPECT_EQ(dm.DBLocal().Dados().Banco, banco_->Nome());
    EXPECT_EQ(dm.ExecuteScalar("select current_user()").AsString().rfind("root@", 0), 0u);
    EXPECT_EQ(dm.ExecuteScalarLocal("select database()", "", {}).AsString(), banco_->Nome());
    EXPECT_EQ(TConfigSistemaZEL::LojasLeram(), MarcaLojasLeram(12));
    // Connected already: a second call only refreshes the mark.
    amb_.FilialDoIni(36);
    EXPECT_TRUE(dm.Conectar());
    EXPECT_EQ(TConfigSistemaZEL::LojasLeram(), "@");
}

TEST_F(ConectarTest, BothSessionsUseThePortOfTheFile) {
    const auto& s = banco_->Servidor();
    // Nothing listens on port 1: the failure proves the file's port is used.
    amb_.app.Escrever({{"DatabaseIP", s.host},
                       {"Porta", "1"},
                       {"Databasename", banco_->Nome()},
                       {"Senha", s.senha}});
    amb_.FilialDoIni(2);
    amb_.interacao->Responder(false);
    EXPECT_FALSE(dmGerente().Conectar());
    EsperarPergunta(0, "Can't connect");

    amb_.app.EscreverPara(*banco_);
    teste::PastaDaAplicacao::Reiniciar();
    auto& dm = dmGerente();
    EXPECT_TRUE(dm.Conectar());
    EXPECT_EQ(dm.BancodeDados().Dados().Porta, s.porta);
    EXPECT_EQ(dm.DBLocal().Dados().Porta, s.porta);
    EXPECT_EQ(dm.ExecuteScalarLocal("select @@port", 0, {}).AsInteger(), static_cast<int>(s.porta));
}

TEST_F(ConectarTest, RetryAnsweredYesThenNoReturnsFalse) {
    amb_.app.EscreverPara(*banco_, "senha errada");
    amb_.FilialDoIni(2);
    amb_.interacao->Responder(true);
    amb_.interacao->Responder(false);
    auto& dm = dmGerente();
    EXPECT_FALSE(dm.Conectar());
    ASSERT_EQ(amb_.interacao->registros.size(), 2u);
    EsperarPergunta(0, "Access denied for user 'root'");
    EsperarPergunta(1, "Access denied for user 'root'");
    EXPECT_FALSE(dm.BancodeDados().Conectado());
    EXPECT_FALSE(dm.DBLocal().Conectado());
    EXPECT_EQ(amb_.interacao->registros[0].texto.find("senha errada"), std::string::npos);
}

TEST_F(ConectarTest, RetryAnsweredYesSucceedsOnceTheCauseIsGone) {
    const std::string novo = banco_->Nome() + "_retry";
    banco_->Executar("drop database if exists " + novo);
    const auto& s = banco_->Servidor();
    amb_.app.Escrever({{"DatabaseIP", s.host},
                       {"Porta", std::to_string(s.porta)},
                       {"Databasename", novo},
                       {"Senha", s.senha}});
    amb_.FilialDoIni(10);
    amb_.interacao->Responder(true, [&] { banco_->Executar("create database " + novo); });
    EXPECT_TRUE(dmGerente().Conectar());
    ASSERT_EQ(amb_.interacao->registros.size(), 1u);
    EsperarPergunta(0, "Unknown database '" + novo + "'");
    EXPECT_EQ(dmGerente().ExecuteScalarLocal("select database()", "", {}).AsString(), novo);
    EXPECT_EQ(TConfigSistemaZEL::LojasLeram(), "A");
    DefinirDmGerente(nullptr);
    banco_->Executar("drop database " + novo);
}

TEST_F(ConectarTest, MissingServerIdentificationIsAskedAboutAndReadAgainOnRetry) {
    amb_.app.EscreverPara(*banco_);  // no sistema_zel.ini: the branch comes from the server
    banco_->Executar("delete from identificacao_servidor");
    amb_.interacao->Responder(true, [&] {
        banco_->Executar("insert into identificacao_servidor (filial_id) values (54)");
    });
    EXPECT_TRUE(dmGerente().Conectar());
    ASSERT_EQ(amb_.interacao->registros.size(), 1u);
    EsperarPergunta(0,
                    "Erro: Falha ao carregar dados de identificação do servidor.\r\nMotivo: "
                    "Não foi possível encontrar a identificação do servidor.\r\nDeseja");
    EXPECT_EQ(TConfigSistemaZEL::LojasLeram(), "a");
    banco_->Executar("delete from identificacao_servidor");
}

TEST_F(ConectarTest, LongHostDatabaseAndPasswordAreCutTo255Characters) {
    const std::string longo(300, 'x');
    std::string acentuado;
    for (int i = 0; i < 300; ++i) acentuado += "ã";
    amb_.app.Escrever({{"DatabaseIP", longo}, {"Databasename", acentuado}, {"Senha", longo}});
    amb_.FilialDoIni(2);
    amb_.interacao->Responder(false);
    auto& dm = dmGerente();
    EXPECT_FALSE(dm.Conectar());
    std::string esperado;
    for (int i = 0; i < 255; ++i) esperado += "ã";
    EXPECT_EQ(dm.ConfiguracaoBancodeDados().Host, longo.substr(0, 255));
    EXPECT_EQ(dm.ConfiguracaoBancodeDados().Banco, esperado);
    EXPECT_EQ(dm.ConfiguracaoBancodeDados().Senha, longo.substr(0, 255));
    EXPECT_EQ(dm.ConfiguracaoBancodeDados().Usuario, "root");
    EXPECT_EQ(amb_.interacao->registros.size(), 1u);
}

}  // namespace
}  // namespace zel
