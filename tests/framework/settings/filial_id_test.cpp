/*
 * Checks that the configuration's branch id and its LojasLeram mark come from the
 * identificacao_servidor row of a real test database, which is reached through a connection.conf
 * written into a temporary folder named by ZEL_APP_DIR. One database serves the whole suite. Each
 * test starts with an empty identification table and with nothing cached, then steers FilialId and
 * LojasLeram by writing sistema_zel.ini and inserting rows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/errors.h"
#include "framework/db/connection_info.h"
#include "framework/db/identificacao_servidor.h"
#include "framework/settings/config_sistema_zel.h"
#include "support/banco_de_teste.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

using Config = TConfigSistemaZEL;

std::string Hex(const std::string& texto) {
    std::string h;
    char par[3];
    for (unsigned char c : texto) {
        std::snprintf(par, sizeof par, "%02X", c);
        h += par;
    }
    return h;
}

// This installation's branch read from the server identification of a real
// database, reached through a connection.conf in the application folder.
class FilialIdDoServidorTest : public ::testing::Test {
  protected:
    // One database is created for the whole suite and destroyed after its last test, so each test
    // must clear its own rows.
    static void SetUpTestSuite() { banco_ = std::make_unique<teste::BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }

    void SetUp() override {
        const auto& s = banco_->Servidor();
        // Points the application at the suite's database, with host, database name, user, password
        // and port each written in hex.
        pasta_.Escrever("connection.conf", "[connection]\nDatabaseIP=" + Hex(s.host) +
                                               "\nDatabasename=" + Hex(banco_->Nome()) +
                                               "\nUsuario=" + Hex(s.usuario) +
                                               "\nSenha=" + Hex(s.senha) +
                                               "\nPorta=" + Hex(std::to_string(s.porta)) + "\n");
        setenv("ZEL_APP_DIR", pasta_.Caminho().c_str(), 1);
        // Without this, a row left by an earlier test would answer FilialId before this test
        // inserts its own.
        banco_->Executar("delete from identificacao_servidor");
        Esquecer();
    }
    void TearDown() override {
        Esquecer();
        unsetenv("ZEL_APP_DIR");
    }
    // Runs in both SetUp and TearDown, so an identification or connection read in one test is
    // never reused by the next.
    static void Esquecer() {
        TIdentificacaoServidor::Reiniciar();
        TConnectionInfo::Reiniciar();
        Config::SetLojasLeram("");
    }
    void Ini(const std::string& texto) const { pasta_.Escrever("sistema_zel.ini", texto); }

    static std::unique_ptr<teste::BancoDeTeste> banco_;
    teste::PastaTemporaria pasta_;
};

std::unique_ptr<teste::BancoDeTeste> FilialIdDoServidorTest::banco_;

TEST_F(FilialIdDoServidorTest, ComesFromTheServerUnlessUsaFislogicaIsExactlyOne) {
    banco_->Executar("insert into identificacao_servidor (filial_id) values (27)");
    struct Caso {
        const char* ini;
        const char* filial;
        const char* loja;
    };
    const Caso casos[] = {
        {"", "27", "R"},
        {"[FilialMatriz]\nusa_fislogica=S\nCodLogica=12\n", "27", "R"},
        {"[FilialMatriz]\nusa_fislogica=0\nCodLogica=12\n", "27", "R"},
        {"[FilialMatriz]\nusa_fislogica=1\nCodLogica=12\n", "12", "C"},
    };
    // The ini is rewritten on each pass with no Esquecer in between, so each case expects the new
    // ini to take effect on the very next call.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        Ini(c.ini);
        EXPECT_EQ(Config::FilialId(), c.filial);
        EXPECT_EQ(Config::LojasLeram(), c.loja);
    }
}

TEST_F(FilialIdDoServidorTest, AMissingIdentificationFailsAndIsReadAgainNextTime) {
    Ini("[FilialMatriz]\nusa_fislogica=0\n");
    try {
        Config::FilialId();
        ADD_FAILURE() << "sem exceção";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Falha ao carregar dados de identificação do servidor.\r\nMotivo: "
                     "Não foi possível encontrar a identificação do servidor.");
    }
    // The row inserted after the failure must be found, so the failed read left nothing cached in
    // its place.
    banco_->Executar("insert into identificacao_servidor (filial_id) values (1)");
    EXPECT_EQ(Config::FilialId(), "1");
    EXPECT_EQ(Config::LojasLeram(), "*");
}

}  // namespace
}  // namespace zel
