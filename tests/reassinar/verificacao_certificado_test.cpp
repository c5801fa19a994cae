#include "reassinar/verificacao_certificado.h"

#include <gtest/gtest.h>

#include <fstream>

#include "branch/filial_cert_dao.h"
#include "emission/componente/certificados_teste.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "support/fake_clock.h"
#include "support/scripted_interaction.h"

namespace zel {
namespace {

// The branch's certificate row as the suite stores it: the PKCS#12 in
// Base64 and the password scrambled, read through the branch loaders.
class VerificacaoCertificado : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.EscreverPara(banco_, banco_.Servidor().senha);
        std::ofstream(app_.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n";
        DefinirDmGerente(nullptr);
        ASSERT_TRUE(dmGerente().Conectar());
        banco_.Executar(
            "insert into filial (filial_id, nome, cgc, escritorio, apagado) values "
            "(2, 'Loja', '12.345.678/0002-76', 'N', 'N'), "
            "(3, 'Outra empresa', '98.765.432/0001-98', 'N', 'N')");
    }
    void TearDown() override {
        DefinirDmGerente(nullptr);
        TConfigSistemaZEL::SetLojasLeram("");
    }

    void GravarCertificado(int filial, const std::string& senha, const char* validade) {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        const std::string texto = certs.Texto(certs.pfxModerno, "x");
        const std::string base64 = texto.substr(12, texto.rfind('|') - 12);
        dmGerente().DBLocal().Executar(
            "insert into filial_cert (filial_id, cert_base64, cert_pw, cert_validade, apagado) "
            "values (:f, :b, :p, :v, 'N')",
            ParametrosDe({filial, base64,
                          Embaralhar("E", senha, TConfigSistemaZEL::ChaveEmbaralhar()),
                          std::string(validade)}));
    }

    teste::BancoDeTeste banco_;
    teste::PastaDaAplicacao app_;
    teste::InteracaoDeTeste interacao_;
    teste::RelogioDeTeste relogio_{TDateTime::Encode(2026, 3, 10, 18, 0)};
};

TEST_F(VerificacaoCertificado, StoredDateThenTheFileThatWillSign) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    // No certificate stored.
    auto sem = TVerificacaoCertificado::Verificar(2);
    ASSERT_TRUE(sem);
    EXPECT_EQ(sem->rfind("Não foi possível obter as informações do certificado digital", 0), 0u);

    // The stored date expired yesterday: the file is not even opened.
    GravarCertificado(2, "senha errada", "2026-03-09");
    auto vencido = TVerificacaoCertificado::Verificar(2);
    ASSERT_TRUE(vencido);
    EXPECT_NE(vencido->find("Data de validade do certificado: 09/03/2026"), std::string::npos);

    // Valid until today, but the password does not open the file.
    banco_.Executar("update filial_cert set cert_validade = '2026-03-10'");
    auto senha = TVerificacaoCertificado::Verificar(2);
    ASSERT_TRUE(senha);
    EXPECT_EQ(senha->rfind("Não foi possível abrir o certificado digital da filial.", 0), 0u);
    EXPECT_EQ(senha->find("senha errada"), std::string::npos);

    banco_.Executar("delete from filial_cert");
    GravarCertificado(2, certs.senha, "2026-03-10");
    // The file's own dates count, not only the stored one (real "now" here:
    // the test certificate is valid for 30 days from its making).
    relogio_->Definir(TDateTime::FromSysTime(std::chrono::system_clock::now(), true));
    banco_.Executar("update filial_cert set cert_validade = '2099-12-31'");
    EXPECT_EQ(TVerificacaoCertificado::Verificar(2), std::nullopt);
    auto cert = TFilialCertDao::Carregar(2);
    auto futuro = TVerificacaoCertificado::AbrirCertificado(*cert, "12345678000276",
                                                            relogio_->Agora() + 60.0);
    ASSERT_TRUE(futuro);
    EXPECT_EQ(futuro->rfind("O certificado digital da filial está vencido.", 0), 0u);

    // The same certificate stored for a branch of another company.
    GravarCertificado(3, certs.senha, "2099-12-31");
    auto outra = TVerificacaoCertificado::Verificar(3);
    ASSERT_TRUE(outra);
    EXPECT_NE(outra->find("CNPJ do certificado: 12345678000195"), std::string::npos) << *outra;
}

TEST(CnpjDoCertificado, DigitsAfterTheLastColonOnly) {
    EXPECT_EQ(CnpjDoCertificado("DROGARIA TESTE LTDA:12345678000195"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("A:B:12345678000195"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("DROGARIA TESTE LTDA"), "");
    EXPECT_EQ(CnpjDoCertificado("X:1234567800019"), "");
    EXPECT_EQ(CnpjDoCertificado("X:1234567800019a"), "");
}

}  // namespace
}  // namespace zel
