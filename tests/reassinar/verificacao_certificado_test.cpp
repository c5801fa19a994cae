/*
 * Checks how a branch's digital certificate and NFC-e CSC settings are validated before signing,
 * and how the company CNPJ is read from a certificate. The fixture writes a test database, a
 * connection file and an INI that make this installation branch 2, seeds two branches of different
 * companies, and pins the clock to 10/03/2026 18:00. Each test stores a `filial_cert` row, or
 * fills a `FilialNFCe` entity, and then asserts on the message returned, or on `std::nullopt` when
 * nothing is wrong. Certificates come either from the suite's test set or from new ones that
 * openssl generates per case.
 */
#include "reassinar/verificacao_certificado.h"

#include <gtest/gtest.h>

#include <fstream>

#include "branch/filial_cert_dao.h"
#include "branch/filial_nfce_intf.h"
#include "branch/registrar_filial.h"
#include "emission/componente/certificados_teste.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/entity/entity.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "support/comando.h"
#include "support/interacao_roteirizada.h"
#include "support/relogio_de_teste.h"

namespace zel {
namespace {

// The branch's certificate row as the suite stores it: the PKCS#12 in
// Base64 and the password scrambled, read through the branch loaders.
class VerificacaoCertificadoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The connection file must exist before `Conectar` below, since the data module reads it
        // to reach the test database.
        app_.EscreverPara(banco_, banco_.Servidor().senha);
        std::ofstream(app_.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n";
        // Clearing the current data module makes the next `dmGerente()` connect with the files
        // just written rather than reuse an earlier test's connection.
        DefinirDmGerente(nullptr);
        ASSERT_TRUE(dmGerente().Conectar());
        banco_.Executar(
            "insert into filial (filial_id, nome, cgc, escritorio, apagado) values "
            "(2, 'Loja', '12.345.678/0002-76', 'N', 'N'), "
            "(3, 'Outra empresa', '98.765.432/0001-98', 'N', 'N')");
    }
    void TearDown() override {
        DefinirDmGerente(nullptr);
        // Resets the static store-read list, so no value carries over into the next test.
        TConfigSistemaZEL::SetLojasLeram("");
    }

    void GravarCertificado(int filial, const std::string& senha, const char* validade) {
        // With no path given, the suite's standard test PKCS#12 is stored.
        GravarCertificado(filial, senha, validade, teste::CertificadosDeTeste::Obter().pfxModerno);
    }
    void GravarCertificado(int filial, const std::string& senha, const char* validade,
                           const std::filesystem::path& pfx) {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        const std::string texto = certs.Texto(pfx, "x");
        // The Base64 starts 12 characters into the returned text and ends before its last '|'.
        // Only that slice is stored in `cert_base64`.
        const std::string base64 = texto.substr(12, texto.rfind('|') - 12);
        // The password is stored scrambled with the system key, the same way the loaders expect to
        // unscramble it.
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
    // Stored validity dates are compared against this fixed day. "2026-03-10" still counts as
    // valid and "2026-03-09" is already expired.
    teste::RelogioDeTeste relogio_{TDateTime::Encode(2026, 3, 10, 18, 0)};
};

TEST_F(VerificacaoCertificadoTest, StoredDateThenTheFileThatWillSign) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    // No certificate stored.
    auto sem = TVerificacaoCertificado::Verificar(2);
    // With no row, the message gives the generic "could not get information" prefix.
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
    // The failure message must not echo the password that was tried.
    EXPECT_EQ(senha->find("senha errada"), std::string::npos);

    banco_.Executar("delete from filial_cert");
    GravarCertificado(2, certs.senha, "2026-03-10");
    // The file's own dates count, not only the stored one (real "now" here:
    // the test certificate is valid for 30 days from its making).
    relogio_->Definir(TDateTime::FromSysTime(std::chrono::system_clock::now(), true));
    banco_.Executar("update filial_cert set cert_validade = '2099-12-31'");
    EXPECT_EQ(TVerificacaoCertificado::Verificar(2), std::nullopt);
    auto cert = TFilialCertDao::Carregar(2);
    // TDateTime counts in days, so +60.0 is 60 days ahead. That is past the 30-day life of the
    // test certificate, so opening reports it as expired.
    auto futuro = TVerificacaoCertificado::AbrirCertificado(*cert, "12345678000276",
                                                            relogio_->Agora() + 60.0);
    ASSERT_TRUE(futuro);
    EXPECT_EQ(futuro->rfind("O certificado digital da filial está vencido.", 0), 0u);

    // The same certificate stored for a branch of another company.
    GravarCertificado(3, certs.senha, "2099-12-31");
    auto outra = TVerificacaoCertificado::Verificar(3);
    ASSERT_TRUE(outra);
    // Branch 3 belongs to another company, so the message names the CNPJ found in the certificate.
    EXPECT_NE(outra->find("CNPJ do certificado: 12345678000195"), std::string::npos) << *outra;
}

TEST(CnpjDoCertificado, DigitsAfterTheLastColonOnly) {
    // Only the text after the last colon is read, and it must be exactly 14 digits. Thirteen
    // digits, or a letter among them, gives an empty string.
    EXPECT_EQ(CnpjDoCertificado("DROGARIA TESTE LTDA:12345678000195"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("A:B:12345678000195"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("DROGARIA TESTE LTDA"), "");
    EXPECT_EQ(CnpjDoCertificado("X:1234567800019"), "");
    EXPECT_EQ(CnpjDoCertificado("X:1234567800019a"), "");
}

// A PKCS#12 (password "senha") of a fresh certificate with the given subject
// and, when not empty, subject alternative name (openssl's -addext form).
std::filesystem::path Pkcs12(const teste::PastaTemporaria& pasta, const std::string& nome,
                             const std::string& sujeito, const std::string& alternativo) {
    // The path opens with a single quote, and each use below closes it after adding its extension,
    // so paths with spaces stay one shell word.
    const std::string p = "'" + (pasta.Caminho() / nome).string();
    // The key is written unencrypted (`-nodes`) and the certificate lasts 30 days. Only the `.pfx`
    // is protected, with the password "senha".
    const auto r = teste::Rodar(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 30 "
        "-subj '" +
        sujeito + "' " + (alternativo.empty() ? "" : "-addext '" + alternativo + "' ") +
        "-keyout " + p + ".key' -out " + p + ".pem' && openssl pkcs12 -export -inkey " + p +
        ".key' -in " + p + ".pem' -out " + p + ".pfx' -passout pass:senha");
    // A failing openssl run is reported with its output, but the path is still returned, so the
    // case fails later on a missing file.
    EXPECT_EQ(r.codigo, 0) << r.saida;
    return pasta.Caminho() / (nome + ".pfx");
}

TEST_F(VerificacaoCertificadoTest, TheCnpjComesFromTheAlternativeNameThenTheCommonName) {
    // Branch 2 is of the company 12.345.678.
    teste::PastaTemporaria pasta;
    // Other cases use this otherName OID as the CNPJ form, while the last case uses the
    // 2.16.76.1.3.1 OID, which it labels CPF.
    const std::string san = "subjectAltName=otherName:2.16.76.1.3.3;";
    const struct {
        const char* nome;
        std::string sujeito, alternativo;
        const char* problema;  // nullptr: accepted
    } casos[] = {
        {"nome alternativo da empresa, nome comum de outra", "/CN=OUTRA:98765432000198",
         san + "OCTETSTRING:12345678000195", nullptr},
        {"nome alternativo em UTF8String", "/CN=EMPRESA", san + "UTF8:12345678000195", nullptr},
        {"nome alternativo de outra empresa", "/CN=EMPRESA:12345678000195",
         san + "OCTETSTRING:98765432000198", "CNPJ do certificado: 98765432000198"},
        {"nome comum pontuado, outra empresa", "/CN=OUTRA:98.765.432\\/0001-98", "",
         "CNPJ do certificado: 98765432000198"},
        {"nome comum pontuado, a empresa", "/CN=EMPRESA:12.345.678\\/0001-95", "", nullptr},
        {"sem CNPJ", "/CN=EMPRESA SEM CNPJ", "", "não informa o CNPJ da empresa"},
        {"nome alternativo que não é CNPJ", "/CN=EMPRESA",
         san + "OCTETSTRING:1234567800019X,email:a@b.c", "não informa o CNPJ da empresa"},
        {"CPF (2.16.76.1.3.1) não é CNPJ", "/CN=PESSOA",
         "subjectAltName=otherName:2.16.76.1.3.1;OCTETSTRING:12345678000195",
         "não informa o CNPJ da empresa"},
    };
    // The counter gives each case its own file name (c1, c2, …), so no case reuses another's key
    // or certificate.
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only one certificate row may exist for branch 2 when `Verificar` loads it.
        banco_.Executar("delete from filial_cert");
        const auto pfx = Pkcs12(pasta, "c" + std::to_string(++n), c.sujeito, c.alternativo);
        // A minute after the certificate was made, well inside its validity.
        relogio_->Definir(TDateTime::FromSysTime(std::chrono::system_clock::now(), true) +
                          60.0 / 86400);
        GravarCertificado(2, "senha", "2099-12-31", pfx);
        const auto problema = TVerificacaoCertificado::Verificar(2);
        // Accepted cases pass whenever the alternative name or common name carries a CNPJ whose
        // first eight digits are 12.345.678. The branch suffix may differ, as in 0001-95 against
        // the branch's 0002-76.
        if (!c.problema) {
            EXPECT_EQ(problema, std::nullopt) << *problema;
        } else {
            ASSERT_TRUE(problema);
            EXPECT_NE(problema->find(c.problema), std::string::npos) << *problema;
        }
    }
}

TEST_F(VerificacaoCertificadoTest, AMissingCscIdStopsTheRunNamingBranchAndEnvironment) {
    // The factory can only build "FilialNFCe" after the branch entities are registered.
    RegistrarEntidadesFilial();
    // Each case carries its own "now", so the QR-Code case can move before the date when the CSC
    // became required.
    const TDateTime hoje = TDateTime::Encode(2026, 3, 10);
    const struct {
        const char* nome;
        int ambiente, id, idHomolog;
        const char *csc, *cscHomolog;
        TDateTime agora;
        const char* problema;  // nullptr: accepted
    } casos[] = {
        {"produção com id", 1, 7, 0, "SEGREDO-P", "", hoje, nullptr},
        {"produção sem id", 1, 0, 3, "SEGREDO-P", "SEGREDO-H", hoje,
         "O identificador do CSC da filial 2 no ambiente de produção (1) não está definido."},
        {"id negativo", 1, -1, 3, "SEGREDO-P", "SEGREDO-H", hoje, "ambiente de produção (1)"},
        {"homologação sem id", 2, 7, 0, "SEGREDO-P", "SEGREDO-H", hoje,
         "O identificador do CSC da filial 2 no ambiente de homologação (2) não está definido."},
        {"homologação com id", 2, 0, 3, "", "SEGREDO-H", hoje, nullptr},
        {"CSC vazio", 1, 7, 3, "", "SEGREDO-H", hoje,
         "O CSC da filial 2 no ambiente de produção (1) não está definido."},
        {"antes do QR-Code", 1, 0, 0, "", "", TDateTime::Encode(2015, 12, 7), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = Cast<IFilialNFCe>(TFactory::CreateEntity("FilialNFCe"));
        f->SetFilialId(2);
        f->SetIdentAmbiente(c.ambiente);
        f->SetIdentCsc(c.id);
        f->SetCsc(c.csc);
        f->SetIdentCscHomolog(c.idHomolog);
        f->SetCscHomolog(c.cscHomolog);
        // Environment 1 is production and 2 is homologation. Only the selected environment's id
        // and CSC are checked, and an id of 0 or below counts as undefined.
        const auto problema = TVerificacaoCertificado::ProblemaCsc(*f, c.agora);
        if (!c.problema) {
            EXPECT_EQ(problema, std::nullopt) << *problema;
        } else {
            ASSERT_TRUE(problema);
            EXPECT_NE(problema->find(c.problema), std::string::npos) << *problema;
            // Whatever the problem, the message never reveals either CSC secret.
            EXPECT_EQ(problema->find("SEGREDO"), std::string::npos);
        }
    }
}

TEST(CnpjDoCertificado, PunctuationBetweenTheDigitsIsAccepted) {
    EXPECT_EQ(CnpjDoCertificado("EMPRESA:12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("EMPRESA: 12 345 678 0001 95"), "12345678000195");
    EXPECT_EQ(CnpjDoCertificado("EMPRESA:12.345.678/0001-9"), "");
    EXPECT_EQ(CnpjDoCertificado("EMPRESA:12.345.678/0001-951"), "");
    EXPECT_EQ(CnpjDoCertificado("EMPRESA:12,345,678/0001-95"), "");
}

}  // namespace
}  // namespace zel
