/*
 * Runs the nfce-util commands StatusSefaz, ConsultarSefaz and EnviarSefaz against a simulated
 * authority served over TLS with the test PKI. A single AutoridadeSimulada is started for the
 * whole suite, and each test sets its scenario before calling a command. Opcoes builds the command
 * options, writing the password into a temporary file, and Assinado signs a sample NFC-e to send.
 * The tests check exit codes and what each command writes to the output and error streams.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "comandos_sefaz.h"
#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "support/autoridade_simulada.h"
#include "support/pasta_temporaria.h"
#include "support/pki_de_teste.h"

namespace zel {
namespace {

using teste::AutoridadeSimulada;
using teste::PkiDeTeste;

// nfce-util's status, consultar and enviar against the stand-in.
class NfceUtilSefazTest : public ::testing::Test {
  protected:
    // One server serves every test in the suite, built from the test PKI's server certificate,
    // key, CA and the test schema directory.
    static void SetUpTestSuite() {
        const auto& pki = PkiDeTeste::Obter();
        autoridade_ = std::make_unique<AutoridadeSimulada>(AutoridadeSimulada::Opcoes{
            pki.servidorPem, pki.servidorChave, pki.caPem, ZEL_ESQUEMAS_TESTE});
    }
    // Resetting stops the shared server when the suite ends.
    static void TearDownTestSuite() { autoridade_.reset(); }

    nfceutil::OpcoesSefaz Opcoes() {
        const auto& pki = PkiDeTeste::Obter();
        nfceutil::OpcoesSefaz o;
        o.certificado = pki.clientePfx;
        // The password is written with a trailing newline, so the command must handle a password
        // file ending in a newline.
        o.senhaArquivo = temp_.Escrever("senha.txt", pki.senha + "\n");
        o.uf = "SP";
        o.ca = pki.caPem;
        o.endereco = autoridade_->Endereco();
        // A 3000 ms limit keeps a hung connection from stalling the suite.
        o.tempoLimiteMs = 3000;
        return o;
    }
    std::filesystem::path Assinado() {
        const auto& pki = PkiDeTeste::Obter();
        // Signs the ten-item NFC-e on its infNFe element with the client certificate and writes
        // the signed XML to a file.
        const auto r = CriarNFeUtilComponente()->AssinarXML(teste::NfceDezItens(), "infNFe",
                                                            pki.A1(pki.clientePfx));
        return temp_.Escrever("assinado.xml", r.xml);
    }

    teste::PastaTemporaria temp_;
    std::ostringstream saida_, erro_;
    // Static and shared between tests, so each test sets the scenario it relies on rather than
    // inheriting the previous one.
    static std::unique_ptr<AutoridadeSimulada> autoridade_;
};
std::unique_ptr<AutoridadeSimulada> NfceUtilSefazTest::autoridade_;

TEST_F(NfceUtilSefazTest, StatusPrintsTheServicesAnswerOnBothLayouts) {
    autoridade_->DefinirCenario(AutoridadeSimulada::Cenario::kNormal);
    for (const char* v : {"3.10", "4.00"}) {
        auto o = Opcoes();
        o.versao = v;
        // Fresh streams for each layout keep the expected text to exactly one line per call.
        std::ostringstream saida, erro;
        EXPECT_EQ(nfceutil::StatusSefaz(o, saida, erro), 0) << erro.str();
        EXPECT_EQ(saida.str(), "107 - Serviço em Operação\n");
    }
    autoridade_->DefinirCenario(AutoridadeSimulada::Cenario::kParalisado);
    // A paused service exits with 1 yet still prints its 108 status line on the output stream.
    EXPECT_EQ(nfceutil::StatusSefaz(Opcoes(), saida_, erro_), 1);
    EXPECT_EQ(saida_.str(), "108 - Serviço Paralisado Momentaneamente (curto prazo)\n");
}

TEST_F(NfceUtilSefazTest, ConsultarPrintsTheProtocol) {
    autoridade_->DefinirCenario(AutoridadeSimulada::Cenario::kNormal);
    EXPECT_EQ(nfceutil::ConsultarSefaz(Opcoes(), "35261212345678000195650010000001231000001236",
                                       saida_, erro_),
              0)
        << erro_.str();
    EXPECT_TRUE(saida_.str().starts_with("100 - Autorizado o uso da NF-e\nprotocolo: 1"))
        << saida_.str();
}

TEST_F(NfceUtilSefazTest, EnviarWritesTheNfeProcOnlyWhenAuthorised) {
    autoridade_->DefinirCenario(AutoridadeSimulada::Cenario::kNormal);
    const auto arquivo = Assinado();
    // On authorisation the nfeProc goes to the output stream and the status line with the protocol
    // goes to the error stream.
    EXPECT_EQ(nfceutil::EnviarSefaz(Opcoes(), arquivo, saida_, erro_), 0) << erro_.str();
    EXPECT_TRUE(saida_.str().starts_with("<nfeProc")) << saida_.str().substr(0, 100);
    EXPECT_NE(erro_.str().find("100 - Autorizado o uso da NF-e\nprotocolo: "), std::string::npos);

    autoridade_->DefinirCenario(AutoridadeSimulada::Cenario::kRejeicao, 539,
                                "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso");
    std::ostringstream saida, erro;
    // A rejection writes nothing to the output stream and exits with 1, giving the rejection's
    // code first on the error stream.
    EXPECT_EQ(nfceutil::EnviarSefaz(Opcoes(), arquivo, saida, erro), 1);
    EXPECT_EQ(saida.str(), "");
    EXPECT_TRUE(erro.str().starts_with("539 - ")) << erro.str();
}

TEST_F(NfceUtilSefazTest, AMissingCaBundleIsAClearError) {
    auto o = Opcoes();
    o.ca = temp_.Caminho() / "nao-existe.pem";
    // A missing CA file fails before any answer is printed, with code 5003 and the missing path in
    // the error text.
    EXPECT_EQ(nfceutil::StatusSefaz(o, saida_, erro_), 1);
    EXPECT_EQ(saida_.str(), "");
    EXPECT_TRUE(erro_.str().starts_with("5003 - ")) << erro_.str();
    EXPECT_NE(erro_.str().find("nao-existe.pem"), std::string::npos);
}

}  // namespace
}  // namespace zel
