/*
 * Tests the static settings read from sistema_zel.ini in the folder named by ZEL_APP_DIR. It
 * covers defaults for a missing or malformed key or file, re-reading at each call, the store code
 * derived from the branch, the date setting checked against network time with a fallback to the
 * test clock, and the six-character key from the file or the environment. Because the file is read
 * again at each call, a test changes behaviour just by rewriting it. The store code given to
 * SetLojasLeram stays with the class across calls, so SetUp and TearDown clear it.
 */
#include "framework/settings/config_sistema_zel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/core/errors.h"
#include "framework/settings/data_hora_utc.h"
#include "respondedor_sntp.h"
#include "support/pasta_temporaria.h"
#include "support/relogio_de_teste.h"

namespace zel {
namespace {

using Config = TConfigSistemaZEL;

// Each test gets its own application folder, so "sistema_zel.ini" starts
// missing, and a clean store code.
class ConfigSistemaZELTest : public ::testing::Test {
  protected:
    // Points the class at this test's own folder, clears the key variable so the file or the
    // default decides, and blanks the stored store code.
    void SetUp() override {
        setenv("ZEL_APP_DIR", pasta_.Caminho().c_str(), 1);
        unsetenv("ZEL_CHAVE_EMBARALHAR");
        Config::SetLojasLeram("");
    }
    // The environment variables and the stored store code belong to the process and would
    // otherwise carry into later tests.
    void TearDown() override {
        Config::SetLojasLeram("");
        unsetenv("ZEL_APP_DIR");
        unsetenv("ZEL_CHAVE_EMBARALHAR");
    }
    void Ini(const std::string& texto) const { pasta_.Escrever("sistema_zel.ini", texto); }
    // Network time from a port where nothing listens, with a short wait, so
    // "now" falls back to the test's clock.
    std::string SemRede() const {
        // PortaUdpLivre gives a local UDP port where nothing answers, and the 100 ms limit keeps
        // the fallback quick.
        return "[nfe]\nservidor_sntp=127.0.0.1:" + std::to_string(teste::PortaUdpLivre()) +
               "\ntempo_limite_sntp_ms=100\n";
    }

    teste::PastaTemporaria pasta_;
};

// Section and key names match regardless of case, and NumCaixa is normalized, so 007 gives 7. A
// value that is not a whole number gives the default. FilialId returns CodLogica as written when
// usa_fislogica is 1. A negative time limit falls back to 5000 ms.
TEST_F(ConfigSistemaZELTest, ReadsKeysWithTheirDefaults) {
    struct Caso {
        const char* nome;
        const char* ini;  // nullptr: no file at all
        std::function<std::string()> ler;
        const char* esperado;
    };
    const Caso casos[] = {
        {"numcaixa missing", nullptr, Config::NumCaixa, "1"},
        {"numcaixa", "[venda]\nnumcaixa=7\n", Config::NumCaixa, "7"},
        {"numcaixa with zeros", "[VENDA]\nNumCaixa=007\n", Config::NumCaixa, "7"},
        {"numcaixa not a number", "[venda]\nnumcaixa=abc\n", Config::NumCaixa, "1"},
        {"numcaixa decimal", "[venda]\nnumcaixa=2.5\n", Config::NumCaixa, "1"},
        {"CodLogica missing", nullptr, Config::CodLogica, "0"},
        {"CodLogica", "[FilialMatriz]\nCodLogica=12\n", Config::CodLogica, "12"},
        {"CodLogica not a number", "[FilialMatriz]\nCodLogica=x1\n", Config::CodLogica, "0"},
        {"FilialId from CodLogica as written", "[FilialMatriz]\nusa_fislogica=1\nCodLogica=12\n",
         Config::FilialId, "12"},
        {"FilialId keeps a non-number for the caller",
         "[FilialMatriz]\nusa_fislogica=1\nCodLogica=doze\n", Config::FilialId, "doze"},
        {"FilialId with CodLogica missing", "[FilialMatriz]\nusa_fislogica=1\n", Config::FilialId,
         "0"},
        {"retorno consulta", "[venda]\nretornoconsultanfce=Rejeitada\n",
         Config::RetornoConsultaNFCe, "Rejeitada"},
        {"retorno envio", "[venda]\nretornoenvionfce=Autorizada\n", Config::RetornoEnvioNFCe,
         "Autorizada"},
        {"retorno inutilizacao", "[venda]\nretornoinutnfce=Erro\n", Config::RetornoInutNFCe,
         "Erro"},
        {"retorno cancelamento", "[venda]\nretornocancnfce=Denegada\n", Config::RetornoCancNFCe,
         "Denegada"},
        {"retorno missing", nullptr, Config::RetornoEnvioNFCe, ""},
        {"LerIni default", "[venda]\noutra=1\n", [] { return Config::LerIni("venda", "x", "d"); },
         "d"},
        {"servidor_sntp default", nullptr, Config::ServidorSNTP, "a.ntp.br"},
        {"tempo limite default", nullptr,
         [] { return std::to_string(Config::TempoLimiteSNTP().count()); }, "5000"},
        {"tempo limite", "[nfe]\ntempo_limite_sntp_ms=250\n",
         [] { return std::to_string(Config::TempoLimiteSNTP().count()); }, "250"},
        {"tempo limite negative", "[nfe]\ntempo_limite_sntp_ms=-1\n",
         [] { return std::to_string(Config::TempoLimiteSNTP().count()); }, "5000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removing the file first keeps each case independent of the one before it; a null ini
        // leaves the file missing.
        std::filesystem::remove(pasta_.Caminho() / "sistema_zel.ini");
        if (c.ini) Ini(c.ini);
        EXPECT_EQ(c.ler(), c.esperado);
    }
}

TEST_F(ConfigSistemaZELTest, AChangedFileIsSeenAtTheNextRead) {
    Ini("[venda]\nnumcaixa=3\n");
    EXPECT_EQ(Config::NumCaixa(), "3");
    Ini("[venda]\nnumcaixa=4\n");
    EXPECT_EQ(Config::NumCaixa(), "4");
    std::filesystem::remove(pasta_.Caminho() / "sistema_zel.ini");
    EXPECT_EQ(Config::NumCaixa(), "1");
}

// With no store code set, LojasLeram is derived from the branch: branch 1 gives "*" and branch 40
// gives "+". A blank code counts as unset, and a code that was set is returned whatever the file
// holds.
TEST_F(ConfigSistemaZELTest, LojasLeramComesFromTheBranchUntilAStoreCodeIsSet) {
    Ini("[FilialMatriz]\nusa_fislogica=1\nCodLogica=1\n");
    EXPECT_EQ(Config::LojasLeram(), "*");
    Config::SetLojasLeram("   ");  // blank: still computed from the branch
    EXPECT_EQ(Config::LojasLeram(), "*");

    Config::SetLojasLeram("C");
    Ini("[FilialMatriz]\nusa_fislogica=1\nCodLogica=40\n");
    EXPECT_EQ(Config::LojasLeram(), "C");  // kept for the run whatever the file says

    Config::SetLojasLeram("");
    EXPECT_EQ(Config::LojasLeram(), "+");  // branch 40
}

// A branch that is not a number raises, and so does branch 80, which has no mark; the message
// names that branch.
TEST_F(ConfigSistemaZELTest, LojasLeramFailsForABranchThatIsNotANumberOrHasNoMark) {
    Ini("[FilialMatriz]\nusa_fislogica=1\nCodLogica=doze\n");
    EXPECT_THROW(Config::LojasLeram(), Exception);
    Ini("[FilialMatriz]\nusa_fislogica=1\nCodLogica=80\n");
    try {
        Config::LojasLeram();
        ADD_FAILURE() << "sem exceção";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "O filial_id 80 não pode ser convertido para um \"lojas_leram\" válido");
    }
}

// The clock is fixed at 2024-01-01 23:59 and network time is unreachable, so that day is today. A
// date on or before it is in force, and the next day is not. Dates are day/month/year with single
// digits allowed. Malformed, impossible, ISO-form and empty dates raise.
TEST_F(ConfigSistemaZELTest, NT2015002VigenteComparesTodayWithTheConfiguredDate) {
    teste::RelogioDeTeste relogio(TDateTime::Encode(2024, 1, 1, 23, 59, 0));
    struct Caso {
        const char* data;  // nullptr: key missing (08/12/2015)
        bool vigente;
    };
    const Caso casos[] = {
        {nullptr, true},      {"01/01/2024", true},  {"1/1/2024", true},
        {"31/12/2023", true}, {"02/01/2024", false}, {"08/12/2099", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data ? c.data : "(padrão)");
        Ini(SemRede() + (c.data ? std::string("data_nt_2015_002=") + c.data + "\n" : ""));
        EXPECT_EQ(Config::NT2015002Vigente(), c.vigente);
    }
    for (const char* invalida : {"abc", "31/02/2024", "2024-01-01", ""}) {
        SCOPED_TRACE(invalida);
        Ini(SemRede() + "data_nt_2015_002=" + invalida + "\n");
        EXPECT_THROW(Config::NT2015002Vigente(), Exception);
    }
}

// VerificarConfiguracao checks the date setting up front and quotes the file, section/key and bad
// value. 29/02/2024 passes as a leap day, and an empty file passes because the key is then
// missing.
TEST_F(ConfigSistemaZELTest, ADateSettingThatIsNotADateIsNamedAtStartup) {
    for (const char* invalida : {"31/02/2015", "abc", "2015-12-08", "", "32/12/2015"}) {
        SCOPED_TRACE(invalida);
        Ini(std::string("[nfe]\ndata_nt_2015_002=") + invalida + "\n");
        try {
            Config::VerificarConfiguracao();
            ADD_FAILURE() << "aceita";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("A configuração nfe/data_nt_2015_002 de sistema_zel.ini (\"") +
                          invalida + "\") não é uma data válida (dia/mês/ano).");
        }
    }
    for (const char* valida : {"08/12/2015", "1/1/2024", "29/02/2024"}) {
        Ini(std::string("[nfe]\ndata_nt_2015_002=") + valida + "\n");
        EXPECT_NO_THROW(Config::VerificarConfiguracao()) << valida;
    }
    Ini("");
    EXPECT_NO_THROW(Config::VerificarConfiguracao());
}

// With the server answering 2031 and the setting at 01/01/2030, the result can only be true if
// server time wins over the 2024 clock.
TEST_F(ConfigSistemaZELTest, NT2015002VigenteGoesByTheNetworkTime) {
    // The machine's clock says 2024; the time server says 2031.
    teste::RelogioDeTeste relogio(TDateTime::Encode(2024, 1, 1));
    const std::int64_t ms2031 = 1925035200000LL;  // 2031-01-01T12:00:00Z
    teste::RespondedorSNTP servidor([&](const teste::PacoteSNTP& p) {
        return std::vector<std::vector<unsigned char>>{
            teste::RespostaValida(p, teste::TimestampNTP(ms2031))};
    });
    Ini("[nfe]\nservidor_sntp=127.0.0.1:" + std::to_string(servidor.Porta()) +
        "\ntempo_limite_sntp_ms=2000\ndata_nt_2015_002=01/01/2030\n");
    EXPECT_TRUE(Config::NT2015002Vigente());
    EXPECT_EQ(TDateTimeUTC::DataHoraAtual().Decode().year, 2031);
    // One request comes from NT2015002Vigente and one from DataHoraAtual.
    EXPECT_EQ(servidor.Pedidos(), 2);  // asked at every call
}

// A server that never answers, a port where nothing listens and a host that cannot be resolved all
// make DataHoraAtual return the test clock's time exactly, milliseconds included.
TEST_F(ConfigSistemaZELTest, DataHoraAtualFallsBackToTheLocalClock) {
    const TDateTime agora = TDateTime::Encode(2024, 5, 6, 7, 8, 9, 10);
    teste::RelogioDeTeste relogio(agora);
    teste::RespondedorSNTP mudo(
        [](const teste::PacoteSNTP&) { return std::vector<std::vector<unsigned char>>{}; });
    for (const std::string& servidor :
         {"127.0.0.1:" + std::to_string(mudo.Porta()),
          "127.0.0.1:" + std::to_string(teste::PortaUdpLivre()), std::string("host.invalid")}) {
        SCOPED_TRACE(servidor);
        Ini("[nfe]\nservidor_sntp=" + servidor + "\ntempo_limite_sntp_ms=100\n");
        EXPECT_EQ(TDateTimeUTC::DataHoraAtual(), agora);
    }
    EXPECT_EQ(mudo.Pedidos(4), 4);
}

// With neither file nor environment, the built-in default is returned. The file's value replaces
// it, and the environment variable wins over the file. Length is counted in characters, so Ámbar1
// meets the six-character rule.
TEST_F(ConfigSistemaZELTest, ChaveEmbaralharFromDefaultSettingOrEnvironment) {
    EXPECT_EQ(Config::ChaveEmbaralhar(), "Zq7#Lm");
    Ini("[seguranca]\nchave_embaralhar=k3Y!9p\n");
    EXPECT_EQ(Config::ChaveEmbaralhar(), "k3Y!9p");
    setenv("ZEL_CHAVE_EMBARALHAR", "Ámbar1", 1);  // six characters, seven bytes
    EXPECT_EQ(Config::ChaveEmbaralhar(), "Ámbar1");
}

// Five and twelve characters are both refused, and the message must not contain the key itself.
TEST_F(ConfigSistemaZELTest, AKeyOfAnotherLengthFailsWithoutShowingIt) {
    for (const char* chave : {"curta", "longa-demais"}) {
        SCOPED_TRACE(chave);
        Ini(std::string("[seguranca]\nchave_embaralhar=") + chave + "\n");
        try {
            Config::ChaveEmbaralhar();
            ADD_FAILURE() << "sem exceção";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()).find(chave), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zel
