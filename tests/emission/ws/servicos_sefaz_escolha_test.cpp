/*
 * Checks that a branch's NFC-e services, built through the emission factory from rows in the test
 * database, reach the simulated authority only when the nfe section of sistema_zel.ini sets
 * transmitir_sefaz. The suite shares one database and one authority. Each test resets the rows for
 * branch 3 in SP, writes the ini, connects and registers the branch entities. A test that needs
 * extra nfe lines writes them with Nfe before calling Status. Comparing the authority's request
 * count before and after the call shows whether anything was sent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "branch/filial_nfce_intf.h"
#include "branch/registrar_filial.h"
#include "emission/componente/codificacao.h"
#include "emission/retorno/retorno_emissao_fiscal_factory.h"
#include "emission/servicos/servicos_emissao_digital_factory.h"
#include "emission/servicos/web_services_nao_enviados.h"
#include "emission/ws/falha_web_service.h"
#include "framework/data/ambiente_dados.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "support/autoridade_simulada.h"
#include "support/pki_de_teste.h"

namespace zel {
namespace {

using teste::PkiDeTeste;

// The services of a branch, built as at start-up from the database, talk to
// the authority only when nfe/transmitir_sefaz says so.
class ServicosSefazEscolhaTest : public ::testing::Test {
  protected:
    // Built once per suite: the authority is given the server certificate and key, the test CA and
    // the schema directory from ZEL_ESQUEMAS_TESTE.
    static void SetUpTestSuite() {
        banco_ = std::make_unique<teste::BancoDeTeste>();
        const auto& pki = PkiDeTeste::Obter();
        autoridade_ = std::make_unique<teste::AutoridadeSimulada>(teste::AutoridadeSimulada::Opcoes{
            pki.servidorPem, pki.servidorChave, pki.caPem, ZEL_ESQUEMAS_TESTE});
    }
    // Released in the reverse order of creation: the authority first, then the database.
    static void TearDownTestSuite() {
        autoridade_.reset();
        banco_.reset();
    }
    void SetUp() override {
        const auto& pki = PkiDeTeste::Obter();
        const std::string texto = pki.Texto(pki.clientePfx);
        // Keeps the part of the PFX text from offset 12 up to the next '|'. With no '|', find
        // gives npos, and substr keeps the rest of the text.
        const std::string base64 = texto.substr(12, texto.find('|', 12) - 12);
        // The password goes into cert_pw passed through Embaralhar with the system key, not as the
        // plain PKI password.
        const std::string senha = Embaralhar("E", pki.senha, TConfigSistemaZEL::ChaveEmbaralhar());
        // Deleting first means each test starts with exactly one branch (3, SP), one SP
        // web-service row and one live certificate, whatever earlier tests left behind.
        banco_->Executar(
            "delete from filial; delete from nfe_util_uf_ws; delete from filial_cert;"
            "insert into filial (filial_id, uf, cgc) values (3, 'SP', '12.345.678/0001-95');"
            "insert into nfe_util_uf_ws (uf, ws_emissao_nfce) values ('SP', 'SP');"
            "insert into filial_cert (filial_id, cert_base64, cert_pw, apagado) values (3, '" +
            base64 + "', '" + senha + "', 'N')");
        // The ini must point at the test database and name branch 3 before the data module
        // connects.
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(3);
        ASSERT_TRUE(dmGerente().Conectar());
        RegistrarEntidadesFilial();
    }
    // Releases the return providers so none carries over into the next test.
    void TearDown() override { TRetornoEmissaoFiscalFactory::LiberarProvedores(); }

    // Appends an [nfe] header and the given text to the app's sistema_zel.ini. Callers end each
    // line with \r\n themselves.
    void Nfe(const std::string& linhas) const {
        std::ofstream(amb_.app.Caminho() / "sistema_zel.ini", std::ios::app) << "[nfe]\r\n"
                                                                             << linhas;
    }
    // Asks branch 3, environment 2, for the service status through the same factory the services
    // use, so the result reflects the ini and rows written in SetUp.
    static std::shared_ptr<IRetornoEmissaoFiscalConsStatServ> Status() {
        auto n = Cast<IFilialNFCe>(TFactory::CreateEntity("FilialNFCe"));
        n->SetFilialId(3);
        n->SetIdentAmbiente(2);
        return TServicosEmissaoDigitalFactory::Criar(n)->ServicosNFCe()->ConsultarStatusServico();
    }

    static std::unique_ptr<teste::BancoDeTeste> banco_;
    static std::unique_ptr<teste::AutoridadeSimulada> autoridade_;
    teste::AmbienteDados amb_;
};
std::unique_ptr<teste::BancoDeTeste> ServicosSefazEscolhaTest::banco_;
std::unique_ptr<teste::AutoridadeSimulada> ServicosSefazEscolhaTest::autoridade_;

// No transmitir_sefaz line: the result carries WebServicesNaoEnviados::kCodigo and the authority's
// request count stays the same.
TEST_F(ServicosSefazEscolhaTest, WithoutTheSettingNothingIsSent) {
    const auto antes = autoridade_->Pedidos().size();
    const auto r = Status();
    EXPECT_EQ(r->Codigo(), WebServicesNaoEnviados::kCodigo);
    EXPECT_EQ(autoridade_->Pedidos().size(), antes);
}

// With the setting, the CA bundle, a 3 s limit and the authority's address, the status is answered
// with 107. The request goes out on layout 3.10 with cUF 35 for SP.
TEST_F(ServicosSefazEscolhaTest, WithTheSettingTheBranchTalksToTheAuthority) {
    Nfe("transmitir_sefaz=1\r\nca_autoridade=" + PkiDeTeste::Obter().caPem.string() +
        "\r\ntempo_limite_ws_ms=3000\r\nendereco_ws=" + autoridade_->Endereco() + "\r\n");
    const auto r = Status();
    EXPECT_EQ(r->Codigo(), 107) << r->Mensagem();
    EXPECT_EQ(r->Status(), TTipoRetornoEmissaoFiscal::trefSucesso);
    EXPECT_NE(r->XML().find("<retConsStatServ"), std::string::npos);
    const auto p = autoridade_->Pedidos().back();
    EXPECT_EQ(p.versao, "3.10");
    EXPECT_NE(p.mensagem.find("<cUF>35</cUF>"), std::string::npos);
}

// The setting is on but ca_autoridade is absent, so the call stops before any connection, with a
// message naming the missing key.
TEST_F(ServicosSefazEscolhaTest, WithTheSettingButNoBundleItSaysSoAndSendsNothing) {
    Nfe("transmitir_sefaz=1\r\nendereco_ws=" + autoridade_->Endereco() + "\r\n");
    const auto antes = autoridade_->Pedidos().size();
    const auto r = Status();
    EXPECT_EQ(r->Codigo(), codigo_ws::kCadeiaAusente);
    EXPECT_EQ(r->Status(), TTipoRetornoEmissaoFiscal::trefSolicitacaoNaoEncaminhada);
    EXPECT_NE(r->Mensagem().find("ca_autoridade"), std::string::npos);
    EXPECT_EQ(autoridade_->Pedidos().size(), antes);
}

}  // namespace
}  // namespace zel
