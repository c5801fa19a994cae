#include "framework/db/connection_info.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "arquivo_conexao_teste.h"
#include "framework/db/identificacao_servidor.h"

namespace zel {
namespace {

using teste::BancoDeTeste;
using teste::Hex;
using teste::PastaDaAplicacao;

TEST(DecodificarHex, TableOfValues) {
    const std::vector<std::pair<std::string, std::string>> casos{
        {"", ""},           {"7a656C2D7465737465", "zel-teste"},  // either case of letter
        {"6162632", "abc"},                                       // odd last digit dropped
        {"6", ""},          {"61zz62", ""},     // one bad pair empties the whole value
        {"61 62", ""},      {"C3A7E3", "Ã§ã"},  // bytes are Windows-1252, not UTF-8
        {"80E9", "€é"},
    };
    for (const auto& [hex, esperado] : casos) EXPECT_EQ(DecodificarHex(hex), esperado) << hex;
}

TEST(TConnectionInfo, ReadsEveryKeyOfTheFile) {
    PastaDaAplicacao app;
    app.EscreverCru({{"MacAdress", Hex("00:1A:2B")},
                     {"CodFisica", Hex("42")},
                     {"DatabaseIP", Hex("10.0.0.5")},
                     {"Databasename", Hex("gestão")},
                     {"Usuario", Hex("caixa")},
                     {"Senha", Hex("s3nh@")},
                     {"Name", Hex("Loja Centro")}});
    const auto& info = TConnectionInfo::Instance();
    EXPECT_EQ(info.MacAdress(), "00:1A:2B");
    EXPECT_EQ(info.CodFisica(), 42);
    EXPECT_EQ(info.GetHost(), "10.0.0.5");
    EXPECT_EQ(info.GetDatabaseName(), "gestão");
    EXPECT_EQ(info.GetUsuario(), "caixa");
    EXPECT_EQ(info.GetSenha(), "s3nh@");
    EXPECT_EQ(info.Name(), "Loja Centro");
    EXPECT_EQ(info.Cnpj(), "");  // a missing key reads as empty
    // The instance is read once; a new file is seen only after a restart.
    app.Escrever({{"DatabaseIP", "10.0.0.6"}, {"CodFisica", "x1"}});
    EXPECT_EQ(TConnectionInfo::Instance().GetHost(), "10.0.0.5");
    TConnectionInfo::Reiniciar();
    EXPECT_EQ(TConnectionInfo::Instance().GetHost(), "10.0.0.6");
    EXPECT_EQ(TConnectionInfo::Instance().CodFisica(), 0);
    EXPECT_EQ(TConnectionInfo::Instance().GetSenha(), "");
}

// Every file the connection cannot trust is a start-up error that says what
// is wrong and where: none of them may read as empty values, because an empty
// host connects through this machine's local socket, and an empty or cut
// password to whatever answers there.
TEST(TConnectionInfo, AFileThatCannotBeTrustedIsAStartupErrorNamingTheKey) {
    PastaDaAplicacao app;
    const auto arquivo = std::filesystem::path(std::getenv("ZEL_APP_DIR")) / "connection.conf";
    const auto escrever = [&](const std::string& texto) {
        std::filesystem::remove_all(arquivo);
        std::ofstream(arquivo, std::ios::binary) << texto;
    };
    const std::string ip = "DatabaseIP=" + Hex("10.0.0.5") + "\r\n";
    const struct {
        const char* nome;
        std::function<void()> preparar;
        std::string mensagem;  // a part of the message
    } casos[] = {
        {"arquivo ausente", [&] { std::filesystem::remove_all(arquivo); },
         "connection.conf não foi encontrado. Procurado em: " + arquivo.string()},
        {"pasta no lugar do arquivo",
         [&] {
             std::filesystem::remove_all(arquivo);
             std::filesystem::create_directory(arquivo);
         },
         arquivo.string() + " não é um arquivo comum"},
        {"arquivo vazio", [&] { escrever(""); }, arquivo.string() + " está vazio"},
        {"só brancos", [&] { escrever("\r\n  \r\n"); }, "está vazio"},
        {"senha com dígito ímpar",
         [&] { escrever("[connection]\r\n" + ip + "Senha=" + Hex("s3nh@") + "7\r\n"); },
         "O valor de Senha em " + arquivo.string() + " tem um número ímpar de dígitos"},
        {"senha que não é hexadecimal",
         [&] { escrever("[connection]\r\n" + ip + "Senha=73336Ezz\r\n"); },
         "O valor de Senha em " + arquivo.string() + " não está codificado em hexadecimal"},
        {"CNPJ que não é hexadecimal",
         [&] { escrever("[connection]\r\n" + ip + "Cnpj=3132zz\r\n"); }, "O valor de Cnpj"},
        {"porta em texto puro (ímpar)",
         [&] { escrever("[connection]\r\n" + ip + "Porta=330\r\n"); }, "O valor de Porta"},
        {"servidor ausente", [&] { escrever("[connection]\r\nSenha=" + Hex("x") + "\r\n"); },
         "não informa o servidor (DatabaseIP)"},
        {"outra seção só", [&] { escrever("[outra]\r\n" + ip); },
         "não informa o servidor (DatabaseIP)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        TConnectionInfo::Reiniciar();
        try {
            (void)TConnectionInfo::Instance().GetHost();
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("s3nh"), std::string::npos) << e.what();
        }
    }
    // Unreadable (not as root, who reads anything).
    if (::geteuid() != 0) {
        escrever("[connection]\r\n" + ip);
        ::chmod(arquivo.c_str(), 0);
        TConnectionInfo::Reiniciar();
        EXPECT_THROW((void)TConnectionInfo::Instance(), Exception);
    }
}

TEST(TConnectionInfo, LocalhostInAnyCaseIsThisMachinesIPv4Address) {
    const std::string ip = IPv4DestaMaquina();
    in_addr a{};
    EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &a), 1) << ip;
    PastaDaAplicacao app;
    for (const std::string nome : {"localhost", "LocalHost", "LOCALHOST"}) {
        app.Escrever({{"DatabaseIP", nome}});
        TConnectionInfo::Reiniciar();
        EXPECT_EQ(TConnectionInfo::Instance().GetHost(), ip) << nome;
        EXPECT_EQ(TConnectionInfo::Instance().DatabaseIP(), nome);
    }
    app.Escrever({{"DatabaseIP", "localhost2"}});
    TConnectionInfo::Reiniciar();
    EXPECT_EQ(TConnectionInfo::Instance().GetHost(), "localhost2");
}

TEST(TConnectionInfo, PortIsOptionalAndMustBeAPortWhenGiven) {
    PastaDaAplicacao app;
    const std::vector<std::pair<std::string, unsigned>> validas{
        {"", 3306}, {"3307", 3307}, {" 13306 ", 13306}, {"1", 1}, {"65535", 65535}};
    for (const auto& [texto, porta] : validas) {
        app.Escrever({{"Porta", texto}});
        TConnectionInfo::Reiniciar();
        EXPECT_EQ(TConnectionInfo::Instance().GetPorta(), porta) << texto;
    }
    app.Escrever({});
    TConnectionInfo::Reiniciar();
    EXPECT_EQ(TConnectionInfo::Instance().GetPorta(), 3306u);  // no key
    for (const std::string texto : {"0", "65536", "-1", "33o6", "3306x", "99999999999"}) {
        app.Escrever({{"Porta", texto}});
        TConnectionInfo::Reiniciar();
        EXPECT_THROW((void)TConnectionInfo::Instance().GetPorta(), Exception) << texto;
    }
    // Written as plain text, not hex: "3306" decodes to "3" and a control
    // character, which the message must not print as is.
    app.EscreverCru({{"Porta", "3306"}});
    TConnectionInfo::Reiniciar();
    try {
        (void)TConnectionInfo::Instance().GetPorta();
        ADD_FAILURE() << "aceita";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Porta inválida em connection.conf: \"3?\" não é um número de porta. O valor se "
                  "escreve em hexadecimal, como os demais (3307 como 33333037).");
    }
    app.EscreverCru({{"Porta", "33zz"}});  // a bad pair is refused, as for every key
    TConnectionInfo::Reiniciar();
    EXPECT_THROW((void)TConnectionInfo::Instance(), Exception);
}

class TConnectionInfoNoBancoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { banco_ = std::make_unique<BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }
    static std::unique_ptr<BancoDeTeste> banco_;
    PastaDaAplicacao app_;
};
std::unique_ptr<BancoDeTeste> TConnectionInfoNoBancoTest::banco_;

TEST_F(TConnectionInfoNoBancoTest, DirectConnectionUsesTheFilesUserAndRetriesAfterAFailure) {
    const auto& s = banco_->Servidor();
    app_.Escrever({{"DatabaseIP", s.host},
                   {"Porta", std::to_string(s.porta)},
                   {"Databasename", banco_->Nome()},
                   {"Usuario", "ninguem"},
                   {"Senha", s.senha}});
    try {
        TConnectionInfo::Instance().GetConnection();
        FAIL() << "esperava erro";
    } catch (const ErroBanco& e) {
        EXPECT_NE(e.MensagemServidor().find("'ninguem'"), std::string::npos) << e.what();
    }

    // A database that does not exist yet: the same object tries again on the next call.
    const std::string depois = banco_->Nome() + "_depois";
    banco_->Executar("drop database if exists " + depois);
    app_.Escrever({{"DatabaseIP", s.host},
                   {"Porta", std::to_string(s.porta)},
                   {"Databasename", depois},
                   {"Usuario", s.usuario},
                   {"Senha", s.senha}});
    TConnectionInfo::Reiniciar();
    auto& info = TConnectionInfo::Instance();
    EXPECT_THROW(info.GetConnection(), ErroBanco);
    banco_->Executar("create database " + depois);
    Conexao& c = info.GetConnection();
    EXPECT_EQ(&c, &info.GetConnection());
    EXPECT_EQ(c.Abrir("select database() as d")->AsString("d"), depois);
    banco_->Executar("drop database " + depois);
}

TEST_F(TConnectionInfoNoBancoTest, ServerIdentificationIsStoredOnlyAfterASuccessfulLoad) {
    const std::string prefixo = "Falha ao carregar dados de identificação do servidor.\r\nMotivo: ";
    app_.EscreverPara(*banco_, "senha errada");
    try {
        TIdentificacaoServidor::Instance();
        FAIL() << "esperava erro";
    } catch (const Exception& e) {
        const std::string m = e.what();
        EXPECT_EQ(m.rfind(prefixo, 0), 0u) << m;
        EXPECT_NE(m.find("Access denied"), std::string::npos) << m;
    }

    app_.EscreverPara(*banco_);
    PastaDaAplicacao::Reiniciar();
    banco_->Executar("delete from identificacao_servidor");
    try {
        TIdentificacaoServidor::Instance();
        FAIL() << "esperava erro";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  prefixo + "Não foi possível encontrar a identificação do servidor.");
    }
    // After the failure the table is read again, and the first row counts.
    banco_->Executar("insert into identificacao_servidor (id, filial_id) values (1, 12), (2, 7)");
    EXPECT_EQ(TIdentificacaoServidor::Instance().FilialId(), 12);
    // Once loaded it stays for the run.
    banco_->Executar("delete from identificacao_servidor");
    EXPECT_EQ(TIdentificacaoServidor::Instance().FilialId(), 12);
}

}  // namespace
}  // namespace zel
