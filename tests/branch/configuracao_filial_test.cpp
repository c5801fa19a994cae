/*
 * GoogleTest cases for the branch settings loaders, run over the suite's test database. Each case
 * writes rows with Sql, loads them through a DAO or factory and compares the getters. The NFC-e
 * settings loader deciphers the contingency password and normalizes some columns. The certificate
 * loader keeps its password scrambled until CertificadoTexto, and the cash register loader joins
 * its SAT. The last case uses no database and checks a cash register's issuing rule for each mix
 * of devices.
 */
#include <gtest/gtest.h>

#include "branch/caixa_dao.h"
#include "branch/caixa_factory.h"
#include "branch/config_emissao_digital_componente_intf.h"
#include "branch/filial_cert_dao.h"
#include "branch/filial_nfce_dao.h"
#include "branch/registrar_filial.h"
#include "framework/entity/factory.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "registers/banco_registers.h"

namespace zel {
namespace {

// Produces the scrambled form kept in the password columns, so rows can be written the way the
// loaders expect to find them.
std::string Cifrar(const std::string& texto) {
    return Embaralhar("E", texto, TConfigSistemaZEL::ChaveEmbaralhar());
}

class ConfiguracaoFilialTest : public teste::BancoRegistersTest {
  protected:
    // Runs once per suite: the base set-up comes first, then the branch entities are registered
    // for the factory and DAOs.
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesFilial();
    }
};

TEST_F(ConfiguracaoFilialTest, NfceSettingsOfABranch) {
    // The row uses odd spellings: 'c:nfce' for the path, 'b' for the counter validation and a
    // lowercase 's' for a flag, plus quotes and a backslash in the password.
    Sql("delete from filial_config_nfce;"
        "insert into filial_config_nfce (filial_id, uf_perm_danfe_por_msg_eletr,"
        " opcoes_impressao_danfe, visualizar_danfe, valor_maximo_nfce_sem_id_cons,"
        " valor_maximo_nfce, uf_exige_env_forma_pagamento, ident_ambiente, ident_csc, csc,"
        " ident_csc_homolog, csc_homolog, senha_contingencia, validacao_venda_balcao,"
        " caminho_copia_seguranca, frase_seguranca, segundos_limite_conting, imp_desconto_nfce,"
        " apagado) values (3, 'S', 2, 'N', 9999.9999, 150000.0001, 's', 1, 1,"
        " 'A1B2C3D4-E5F6', 2, 'HOMOLOG-CSC', '" +
        Cifrar("Contingência 'São' \\ 1") +
        "', 'b',"
        " 'c:nfce', 'Frase de segurança', 30, 'S', 'N')");
    auto n = TFilialNFCeDao::Carregar(3);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetFilialId(), 3);
    EXPECT_TRUE(n->GetUfPermDanfePorMsgEletr());
    EXPECT_EQ(n->GetOpcoesImpressaoDanfe(), 2);
    EXPECT_FALSE(n->GetVisualizarDanfe());
    // Currency keeps all four decimal places, so 9999.9999 and 150000.0001 read back exactly.
    EXPECT_EQ(n->GetValorMaximoNFCeSemIdCons(), Currency::Parse("9999.9999"));
    EXPECT_EQ(n->GetValorMaximoNFCe(), Currency::Parse("150000.0001"));
    EXPECT_FALSE(n->GetUfExigeEnvFormaPagamento());  // "s" is not "S"
    EXPECT_EQ(n->GetIdentAmbiente(), 1);
    EXPECT_EQ(n->GetCsc(), "A1B2C3D4-E5F6");
    EXPECT_EQ(n->GetCscHomolog(), "HOMOLOG-CSC");
    EXPECT_EQ(n->GetSenhaContingencia(), "Contingência 'São' \\ 1");  // deciphered
    EXPECT_EQ(n->GetValidacaoVendaBalcao(), 1);
    EXPECT_EQ(n->GetCaminhoCopiaSeguranca(), "C:\\NFCe");
    EXPECT_EQ(n->GetFraseSeguranca(), "Frase de segurança");
    EXPECT_EQ(n->GetSegundosLimiteConting(), 30);
    EXPECT_TRUE(n->GetImpDescontoNFCe());
    EXPECT_TRUE(n->ValidarSenhaContingencia("CONTINGêNCIA 'SãO' \\ 1"));  // ASCII case only
    EXPECT_TRUE(n->ValidarSenhaContingencia("contingência 'São' \\ 1"));
    EXPECT_FALSE(n->ValidarSenhaContingencia(""));
    EXPECT_FALSE(n->ValidarSenhaContingencia("outra"));
    // The XML form never shows the password.
    EXPECT_EQ(n->ToXML().find("Contingência"), std::string::npos);
}

TEST_F(ConfiguracaoFilialTest, NfceColumnRules) {
    struct Caso {
        const char* caminho;
        const char* validacao;
        const char* esperadoCaminho;
        int esperadaValidacao;
    };
    // Traced through these rows: an empty or NULL path and any spelling of c:nfce read as C:\NFCe,
    // while other paths stay as stored. The validation reads 'b' as 1, 'N' or 'n' as 2, and
    // anything else, including empty or NULL, as 0.
    const Caso casos[] = {
        {"'c:nfce'", "'b'", "C:\\NFCe", 1},
        {"'C:NFCe'", "'N'", "C:\\NFCe", 2},
        {"''", "'n'", "C:\\NFCe", 2},
        {"NULL", "'X'", "C:\\NFCe", 0},
        {"'D:\\\\Backup'", "''", "D:\\Backup", 0},
        {"'C:\\\\NFCe'", "NULL", "C:\\NFCe", 0},
    };
    // Each pass empties the table first, so Carregar(4) sees only this case's row, with every
    // other column NULL.
    for (const Caso& c : casos) {
        Sql(std::string("delete from filial_config_nfce; insert into filial_config_nfce"
                        " (filial_id, caminho_copia_seguranca, validacao_venda_balcao) values"
                        " (4, ") +
            c.caminho + ", " + c.validacao + ")");
        auto n = TFilialNFCeDao::Carregar(4);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->GetCaminhoCopiaSeguranca(), c.esperadoCaminho) << c.caminho;
        EXPECT_EQ(n->GetValidacaoVendaBalcao(), c.esperadaValidacao) << c.validacao;
        // NULL columns read as zeros, empty texts and false flags.
        EXPECT_EQ(n->GetSenhaContingencia(), "");
        // Even with no stored password, an empty entry does not validate.
        EXPECT_FALSE(n->ValidarSenhaContingencia(""));
        EXPECT_FALSE(n->GetVisualizarDanfe());
        EXPECT_EQ(n->GetValorMaximoNFCe(), Currency());
    }
}

TEST_F(ConfiguracaoFilialTest, RowsCountOnlyWhenApagadoIsExactlyN) {
    struct Caso {
        const char* apagado;
        bool nfce, cert, caixa;
    };
    // filial_config_nfce and filial_cert: exactly "N"; caixa: anything but "S".
    // (The suite's collation compares letters without case: "n" and "s" match.)
    for (const Caso c : {Caso{"N", true, true, true}, Caso{"S", false, false, false},
                         Caso{"X", false, false, true}, Caso{"", false, false, true}}) {
        const std::string a = std::string("'") + c.apagado + "'";
        Sql("delete from filial_config_nfce; delete from filial_cert; delete from caixa;"
            "insert into filial_config_nfce (filial_id, apagado) values (5, " +
            a +
            ");"
            "insert into filial_cert (filial_id, apagado) values (5, " +
            a +
            ");"
            "insert into caixa (filial_id, caixa_id, apagado) values (5, 1, " +
            a + ")");
        EXPECT_EQ(TFilialNFCeDao::Carregar(5) != nullptr, c.nfce) << a;
        EXPECT_EQ(TFilialCertDao::Carregar(5) != nullptr, c.cert) << a;
        EXPECT_EQ(TCaixaDao::Carregar(5, 1) != nullptr, c.caixa) << a;
    }
    // A branch with no row loads as null rather than throwing.
    EXPECT_EQ(TFilialNFCeDao::Carregar(404), nullptr);
    EXPECT_EQ(TFilialCertDao::Carregar(404), nullptr);
}

TEST_F(ConfiguracaoFilialTest, NewNfceSettingsHaveTheSuitesDefaults) {
    // Factory defaults differ from a row of NULLs: a new record shows the DANFE and has 200000 as
    // its NFC-e limit, where the loaded NULL row gave false and zero.
    auto n = Cast<IFilialNFCe>(TFactory::CreateEntity("FilialNFCe"));
    EXPECT_EQ(n->GetOpcoesImpressaoDanfe(), 1);
    EXPECT_TRUE(n->GetVisualizarDanfe());
    EXPECT_EQ(n->GetValorMaximoNFCeSemIdCons(), Currency::FromInteger(10000));
    EXPECT_EQ(n->GetValorMaximoNFCe(), Currency::FromInteger(200000));
    EXPECT_TRUE(n->GetUfExigeEnvFormaPagamento());
    EXPECT_EQ(n->GetIdentAmbiente(), 2);
    EXPECT_EQ(n->GetValidacaoVendaBalcao(), 0);
}

TEST_F(ConfiguracaoFilialTest, CertificateKeepsItsPasswordScrambledUntilTheComponentText) {
    const std::string cifrada = Cifrar("Senha do A1 'ç' \\");
    Sql("delete from filial_cert; insert into filial_cert values (6, 'TUlJQ0FERVRF', '" + cifrada +
        "', '2027-03-31', 'Certificado São João.pfx', '2026-03-31 10:11:12', null,"
        " 'N'), (7, 'QUJD', '', null, null, null, null, 'N'), (8, null, null, null, null, null,"
        " null, 'N')");
    auto cert = TFilialCertDao::Carregar(6);
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->GetCertBase64(), "TUlJQ0FERVRF");
    // Unlike the NFC-e password, the certificate password comes back exactly as stored, still
    // scrambled.
    EXPECT_EQ(cert->GetCertPw(), cifrada);
    EXPECT_EQ(cert->GetCertValidade(), TDateTime::Encode(2027, 3, 31));
    EXPECT_EQ(cert->GetCertNomeArquivo(), "Certificado São João.pfx");
    EXPECT_EQ(cert->GetCertCadastro(), TDateTime::Encode(2026, 3, 31, 10, 11, 12));
    EXPECT_EQ(cert->ToXML().find(cifrada), std::string::npos);

    auto config = Cast<IConfigEmissaoDigitalComponente>(
        TFactory::CreateEntity("ConfigEmissaoDigitalComponente"));
    EXPECT_THROW((void)config->CertificadoTexto(), Exception);  // no certificate
    config->SetCertificado(cert);
    // The component text joins CERTIFICADO, the Base64 content and the deciphered password with
    // vertical bars.
    EXPECT_EQ(config->CertificadoTexto(), "CERTIFICADO|TUlJQ0FERVRF|Senha do A1 'ç' \\");
    config->SetCertificado(TFilialCertDao::Carregar(7));
    EXPECT_EQ(config->CertificadoTexto(), "CERTIFICADO|QUJD|");  // empty password
    auto nulo = TFilialCertDao::Carregar(8);
    ASSERT_TRUE(nulo);
    // A row of NULLs still loads, with an empty date and an empty password.
    EXPECT_EQ(nulo->GetCertValidade(), TDateTime());
    EXPECT_EQ(nulo->GetCertPw(), "");
}

TEST_F(ConfiguracaoFilialTest, CashRegisterWithItsSatAndTheFactory) {
    Sql("delete from caixa; delete from sat;"
        "insert into sat (sat_id, numero_serie, descricao, apagado) values"
        " (1, '900004019', 'SAT balcão', 'N'), (2, '900004020', 'Apagado', 'S');"
        "insert into caixa (filial_id, caixa_id, impressora_id, sat_id, emissor_nfce, serial_hd)"
        " values (3, 1, 2, null, 1, 'WD-123'), (3, 2, 0, 1, 2, null), (3, 3, null, 2, null, ''),"
        " (4, 1, 0, 0, 0, 'x')");
    // Row (3,1): emissor_nfce 1 makes it an NFC-e issuer, printer 2 counts as a printer, and a
    // NULL sat_id gives no SAT.
    auto c1 = TCaixaDao::Carregar(3, 1);
    ASSERT_TRUE(c1);
    EXPECT_TRUE(c1->GetIsEmissorNFCe());
    EXPECT_TRUE(c1->GetIsValido());
    EXPECT_EQ(c1->GetSerialHD(), "WD-123");
    EXPECT_TRUE(c1->PossuiImpressora());
    EXPECT_FALSE(c1->PossuiSAT());
    auto c2 = TCaixaDao::Carregar(3, 2);
    ASSERT_TRUE(c2);
    EXPECT_FALSE(c2->GetIsEmissorNFCe());  // 2 is not 1
    ASSERT_TRUE(c2->GetSAT());
    EXPECT_EQ(c2->GetSAT()->GetDescricao(), "SAT balcão");
    // Row (3,3) points at SAT 2, which is marked deleted, so the register loads without a SAT
    // instead of failing.
    auto c3 = TCaixaDao::Carregar(3, 3);
    ASSERT_TRUE(c3);
    EXPECT_EQ(c3->GetSAT(), nullptr);  // its SAT row is deleted
    EXPECT_FALSE(c3->GetIsEmissorNFCe());
    EXPECT_EQ(TCaixaDao::Carregar(3, 9), nullptr);

    // For a missing register the factory returns a fresh, not valid record carrying the requested
    // ids; for an existing one it returns the stored row.
    auto novo = TCaixaFactory::Obter(7, 9);
    ASSERT_TRUE(novo);
    EXPECT_FALSE(novo->GetIsValido());
    EXPECT_EQ(novo->GetFilialId(), 7);
    EXPECT_EQ(novo->GetCaixaId(), 9);
    EXPECT_EQ(novo->GetImpressoraId(), 0);
    EXPECT_EQ(novo->GetSAT(), nullptr);
    EXPECT_FALSE(novo->GetIsEmissorNFCe());
    auto existente = TCaixaFactory::Obter(3, 1);
    EXPECT_TRUE(existente->GetIsValido());
    EXPECT_EQ(existente->GetSerialHD(), "WD-123");
}

TEST(RegraEmissaoCaixa, ByDevice) {
    struct Caso {
        bool nfce, sat, impressora, esperado, fiscal;
    };
    // Traced through these cases: IsEmissorFiscal is true exactly when NFC-e or a SAT is set. The
    // rule fails only where a SAT is combined with NFC-e issuing or with a printer.
    for (const Caso c :
         {Caso{true, false, false, true, true}, Caso{true, true, false, false, true},
          Caso{false, true, true, false, true}, Caso{false, true, false, true, true},
          Caso{false, false, false, true, false}, Caso{false, false, true, true, false}}) {
        // This test has no fixture, so it registers the entities itself before using the factory.
        RegistrarEntidadesFilial();
        auto caixa = Cast<ICaixa>(TFactory::CreateEntity("Caixa"));
        caixa->SetIsEmissorNFCe(c.nfce);
        if (c.sat) caixa->SetSAT(Cast<ISAT>(TFactory::CreateEntity("SAT")));
        // A nonzero id marks a printer; zero leaves the register without one.
        caixa->SetImpressoraId(c.impressora ? 3 : 0);
        EXPECT_EQ(caixa->RegraEmissaoCaixa(), c.esperado) << c.nfce << c.sat << c.impressora;
        EXPECT_EQ(caixa->IsEmissorFiscal(), c.fiscal) << c.nfce << c.sat << c.impressora;
    }
}

}  // namespace
}  // namespace zel
