/*
 * Checks TServicosEmissaoDigitalFactory::Criar, which builds emission services for a branch from
 * database rows: the branch's UF and CNPJ, the UF's web-service name, and the branch's stored
 * certificate. A test database is created once per suite and reseeded in every SetUp with three
 * branches. Only branch 3 has a certificate, and branch 4's UF has no web-service row. Erro turns
 * the factory's exception into its message so the tests can search it.
 */
#include <gtest/gtest.h>

#include "branch/filial_nfce_intf.h"
#include "branch/registrar_filial.h"
#include "emission/componente/certificados_teste.h"
#include "emission/componente/codificacao.h"
#include "emission/servicos/servicos_emissao_digital_factory.h"
#include "framework/data/ambiente_dados.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;

class ServicosFactoryTest : public ::testing::Test {
  protected:
    // The database outlives single tests, and each SetUp deletes and reinserts the rows it needs.
    static void SetUpTestSuite() { banco_ = std::make_unique<teste::BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        // The certificate text starts with 'CERTIFICADO|', so that prefix is cut off and the
        // base64 ends at the next pipe.
        const std::string base64 = teste::CertificadosDeTeste::Obter()
                                       .Texto(certs.pfxModerno)
                                       .substr(std::string("CERTIFICADO|").size());
        const std::string pfx = base64.substr(0, base64.find('|'));
        // The password is stored scrambled by Embaralhar with the system key, matching what the
        // factory reads back.
        const std::string senha =
            Embaralhar("E", certs.senha, TConfigSistemaZEL::ChaveEmbaralhar());
        // Branch 3's CNPJ is stored formatted and is expected back as digits only. Branch 5 (MG)
        // has a web-service row but no certificate, and branch 4 (RJ) has neither.
        banco_->Executar(
            "delete from filial; delete from nfe_util_uf_ws; delete from filial_cert;"
            "insert into filial (filial_id, uf, cgc) values (3, 'SP', '11.222.333/0001-81'),"
            " (4, 'RJ', '11.222.333/0002-62'), (5, 'MG', '11222333000343');"
            "insert into nfe_util_uf_ws (uf, ws_emissao_nfce) values ('SP', 'SP-NFCE'),"
            " ('MG', 'SVRS');"
            "insert into filial_cert (filial_id, cert_base64, cert_pw, apagado) values (3, '" +
            pfx + "', '" + senha + "', 'N')");
        // Settings are written and the connection opened before the branch entities are registered
        // for CreateEntity.
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(3);
        ASSERT_TRUE(dmGerente().Conectar());
        RegistrarEntidadesFilial();
    }
    void TearDown() override { TRetornoEmissaoFiscalFactory::LiberarProvedores(); }

    // Builds a branch NFC-e config through the registered entity. Below, ambiente 2 gives
    // homologation and 1 gives production.
    static std::shared_ptr<IFilialNFCe> NFCe(int filial, int ambiente) {
        auto n = Cast<IFilialNFCe>(TFactory::CreateEntity("FilialNFCe"));
        n->SetFilialId(filial);
        n->SetIdentAmbiente(ambiente);
        n->SetFraseSeguranca("Frase da filial");
        return n;
    }
    // Returns the exception's message, or the marker '<sem erro>' when Criar succeeds, so a
    // missing error shows up as a failed find.
    static std::string Erro(const std::shared_ptr<IFilialNFCe>& nfce) {
        try {
            (void)TServicosEmissaoDigitalFactory::Criar(nfce);
        } catch (const Exception& e) {
            return e.what();
        }
        return "<sem erro>";
    }

    static std::unique_ptr<teste::BancoDeTeste> banco_;
    teste::AmbienteDados amb_;
};
std::unique_ptr<teste::BancoDeTeste> ServicosFactoryTest::banco_;

// Branch 3 in SP gets web service SP-NFCE and UF code 35. Signing uses the certificate rebuilt
// from filial_cert, and the key's first 20 characters are 35, 2603 from the date, and the CNPJ.
TEST_F(ServicosFactoryTest, ConfiguresByTheBranchAndSignsWithTheDatabasesCertificate) {
    const auto emissao = TServicosEmissaoDigitalFactory::Criar(NFCe(3, 2));
    const auto& config = Cast<TServicosEmissaoDigitalComponente>(emissao)->Configuracao();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetWebService(), "SP-NFCE");
    EXPECT_EQ(config->GetCodigoUF(), "35");
    EXPECT_EQ(config->GetCNPJ(), "11222333000181");
    EXPECT_EQ(config->GetFraseSeguranca(), "Frase da filial");
    ASSERT_TRUE(config->GetConfigNFCe());
    EXPECT_TRUE(config->GetConfigNFCe()->GetHomologacao());
    ASSERT_TRUE(config->GetCertificado());

    const auto servicos = emissao->ServicosNFCe();
    // ServicosNFCe hands back the same object on every call.
    EXPECT_EQ(servicos, emissao->ServicosNFCe());
    const auto r = servicos->AssinarXML(teste::NfceDezItens());
    ASSERT_EQ(r->Status(), T::trefSucesso) << r->Mensagem();
    EXPECT_TRUE(teste::XmlsecVerifica(r->XML(), teste::CertificadosDeTeste::Obter().certPem));
    const auto chave = servicos->GerarChaveAcesso("65", "7", TDateTime::Encode(2026, 3, 1), "1", 9);
    EXPECT_EQ(chave->Chave().substr(0, 20), "35260311222333000181");
}

// Branch 5 maps to UF code 31, and with no filial_cert row the configuration holds no certificate.
TEST_F(ServicosFactoryTest, ProductionAndNoCertificate) {
    const auto emissao = TServicosEmissaoDigitalFactory::Criar(NFCe(5, 1));
    const auto& config = Cast<TServicosEmissaoDigitalComponente>(emissao)->Configuracao();
    EXPECT_EQ(config->GetCodigoUF(), "31");
    EXPECT_EQ(config->GetWebService(), "SVRS");
    EXPECT_FALSE(config->GetConfigNFCe()->GetHomologacao());
    EXPECT_FALSE(config->GetCertificado());
    // Signing then fails with an error, which stops a run.
    EXPECT_THROW((void)emissao->ServicosNFCe()->AssinarXML("<NFe/>"), Exception);
}

// A null branch config, an unknown branch id and a UF without a nfe_util_uf_ws row each fail with
// a message naming what is missing.
TEST_F(ServicosFactoryTest, TheErrorSaysWhatIsMissing) {
    EXPECT_NE(Erro(nullptr).find("não tem configuração de NFC-e"), std::string::npos);
    EXPECT_NE(Erro(NFCe(9, 1)).find("A filial 9 não foi encontrada"), std::string::npos);
    EXPECT_NE(Erro(NFCe(4, 1))
                  .find("\"RJ\" da filial 4 não tem web services cadastrados "
                        "(nfe_util_uf_ws)"),
              std::string::npos);
}

}  // namespace
}  // namespace zel
