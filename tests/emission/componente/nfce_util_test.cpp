/*
 * Runs the command-line tool named by ZEL_NFCE_UTIL through a shell and checks its exit code and
 * output for its assinar, verificar and chave subcommands. For each test the fixture fills a fresh
 * temporary folder with a password file, a wrong password, a CSC file and an unsigned ten-item
 * document, and the tool reads these by path. Signing commands send the signed XML to a file by
 * shell redirection, so the captured output then holds only what went to standard error, and later
 * verificar calls read those files. Every failure checked here exits with 1, and success or --help
 * exits with 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <vector>

#include "certificados_teste.h"
#include "support/comando.h"

namespace zel {
namespace {

using teste::CertificadosDeTeste;

// The tool's path comes from a compile-time definition, and every command below starts with it.
const std::string kUtil = ZEL_NFCE_UTIL;
const std::string kUrl = "https://nfce.sefaz.exemplo.gov.br/consulta";

class NfceUtilTest : public ::testing::Test {
  protected:
    NfceUtilTest() {
        // The password ends in CRLF, so the signing below passes only if the tool strips that line
        // ending before using the password.
        std::ofstream(pasta / "senha.txt", std::ios::binary) << certs.senha << "\r\n";
        std::ofstream(pasta / "errada.txt", std::ios::binary) << "errada\n";
        std::ofstream(pasta / "csc.txt", std::ios::binary) << "SEGREDO-CSC-123\n";
        std::ofstream(pasta / "entrada.xml", std::ios::binary) << teste::NfceDezItens();
    }
    // Wraps the path in single quotes so the shell takes it as one word even if the temporary
    // folder's path has spaces.
    std::string Arq(const char* nome) const { return "'" + (pasta / nome).string() + "'"; }
    teste::ResultadoComando Util(const std::string& args) const {
        return teste::Rodar(kUtil + " " + args);
    }

    // Members are initialised in declaration order: pasta reads temp, so temp must stay declared
    // before pasta. The constructor body writes its files only after both exist.
    const CertificadosDeTeste& certs = CertificadosDeTeste::Obter();
    teste::PastaTemporaria temp;
    std::filesystem::path pasta = temp.Caminho();
};

TEST_F(NfceUtilTest, SignsAndVerifiesWithAndWithoutQrCode) {
    const std::string base = "assinar --certificado '" + certs.pfxLegado.string() +
                             "' --senha-arquivo " + Arq("senha.txt");
    // The redirection sends the signed XML into simples.xml, so simples.saida holds only standard
    // error, which the assertion prints on failure.
    const auto simples =
        teste::Rodar(kUtil + " " + base + " " + Arq("entrada.xml") + " > " + Arq("simples.xml"));
    ASSERT_EQ(simples.codigo, 0) << simples.saida;
    // --csc-id 7 must appear in the QR code as cIdToken=000007, padded with zeros to six digits.
    const auto comQr =
        teste::Rodar(kUtil + " " + base + " --qrcode --csc-id 7 --csc-arquivo " + Arq("csc.txt") +
                     " --url " + kUrl + " " + Arq("entrada.xml") + " > " + Arq("qr.xml"));
    ASSERT_EQ(comQr.codigo, 0) << comQr.saida;
    EXPECT_NE(teste::LerArquivo(pasta / "qr.xml").find("&cIdToken=000007&cHashQRCode="),
              std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(teste::LerArquivo(pasta / "qr.xml"), certs.certPem));

    const std::string verificar = "verificar --confiavel '" + certs.certPem.string() +
                                  "' --esquemas '" + teste::PastaEsquemasNFe() + "' ";
    // One run checks the signature against the trusted certificate, the QR code hash against the
    // CSC, and the layout against the schemas, reporting each on its own line.
    const auto v = Util(verificar + "--csc-arquivo " + Arq("csc.txt") + " " + Arq("qr.xml"));
    EXPECT_EQ(v.codigo, 0) << v.saida;
    EXPECT_NE(v.saida.find("assinatura: OK"), std::string::npos);
    EXPECT_NE(v.saida.find("qrcode: OK"), std::string::npos);
    EXPECT_NE(v.saida.find("esquema: OK"), std::string::npos);
    // The CSC is a secret and must not leak into the report.
    EXPECT_EQ(v.saida.find("SEGREDO-CSC-123"), std::string::npos);

    // A document signed without a QR code still verifies with no CSC file, and --sem-cadeia lets
    // it verify with no trusted certificate at all.
    EXPECT_EQ(Util(verificar + Arq("simples.xml")).codigo, 0);
    EXPECT_EQ(Util("verificar --sem-cadeia " + Arq("simples.xml")).codigo, 0);
    // Trusting a different certificate must make the signature check fail, even though the
    // signature itself is intact.
    const auto outro =
        Util("verificar --confiavel '" + certs.outroCertPem.string() + "' " + Arq("simples.xml"));
    EXPECT_EQ(outro.codigo, 1);
    EXPECT_NE(outro.saida.find("assinatura: FALHA - assinatura não pôde ser verificada"),
              std::string::npos)
        << outro.saida;

    // Another CSC, a changed byte, a broken layout: each check fails on its own.
    std::ofstream(pasta / "outro-csc.txt") << "OUTRO\n";
    // The wrong CSC gives a different hash, so only the QR code line fails.
    const auto qrErrado =
        Util(verificar + "--csc-arquivo " + Arq("outro-csc.txt") + " " + Arq("qr.xml"));
    EXPECT_EQ(qrErrado.codigo, 1);
    EXPECT_NE(qrErrado.saida.find("qrcode: FALHA - cHashQRCode difere"), std::string::npos);
    // Changing nNF from 123 to 124 keeps the layout valid, so the signature fails while the schema
    // line still reports OK.
    std::ofstream(pasta / "alterado.xml", std::ios::binary)
        << teste::Trocar(teste::LerArquivo(pasta / "simples.xml"), "<nNF>123<", "<nNF>124<");
    const auto alterado = Util(verificar + Arq("alterado.xml"));
    EXPECT_EQ(alterado.codigo, 1);
    EXPECT_NE(alterado.saida.find("assinatura: FALHA - assinatura inválida"), std::string::npos)
        << alterado.saida;
    EXPECT_NE(alterado.saida.find("esquema: OK"), std::string::npos);
    // The reverse case: mod 66 breaks the schema check while the report still has its other lines.
    std::ofstream(pasta / "semesquema.xml", std::ios::binary)
        << teste::Trocar(teste::LerArquivo(pasta / "simples.xml"), "<mod>65<", "<mod>66<");
    const auto semEsquema = Util(verificar + Arq("semesquema.xml"));
    EXPECT_EQ(semEsquema.codigo, 1);
    EXPECT_NE(semEsquema.saida.find("esquema: FALHA - não confere com o esquema: "),
              std::string::npos)
        << semEsquema.saida;
}

TEST_F(NfceUtilTest, AComponentFailureExitsWithCodeMessageAndDetail) {
    std::ofstream(pasta / "lixo.pfx", std::ios::binary) << "não é um PKCS#12";
    const struct {
        const char* nome;
        std::string args;
        // Each expected value is a prefix of that output and not the whole of it, because the
        // OpenSSL reason after "asn1 encoding routines: " may vary.
        std::string saida;  // the whole of standard output and error
    } casos[] = {
        {"senha errada",
         "assinar --certificado '" + certs.pfxModerno.string() + "' --senha-arquivo " +
             Arq("errada.txt") + " " + Arq("entrada.xml"),
         "5306 - Senha do certificado digital incorreta.\n"
         "detalhe: verificação da senha (MAC do PKCS#12): o MAC não confere com esta senha\n"},
        // The component's message, then the operation and OpenSSL's own reason.
        {"PKCS#12 ilegível",
         "assinar --certificado " + Arq("lixo.pfx") + " --senha-arquivo " + Arq("senha.txt") + " " +
             Arq("entrada.xml"),
         "5305 - Não foi possível ler o certificado digital (PKCS#12).\n"
         "detalhe: leitura do PKCS#12: asn1 encoding routines: "},
        {"sem CSC",
         "assinar --certificado '" + certs.pfxModerno.string() + "' --senha-arquivo " +
             Arq("senha.txt") + " --qrcode --csc-id 1 --url " + kUrl + " " + Arq("entrada.xml"),
         "5310 - CSC não informado.\n"},
    };
    // For each case the tool must exit with 1, its output must start with the component's code and
    // message, and the password must never be echoed.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Util(c.args);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.saida.starts_with(c.saida)) << r.saida;
        EXPECT_EQ(r.saida.find(certs.senha), std::string::npos);
    }
}

TEST_F(NfceUtilTest, WithoutTheLegacyProviderItSaysWhatIsMissing) {
    // An OpenSSL configuration whose legacy provider cannot be loaded, as on
    // a machine without it.
    const auto conf = temp.Escrever("sem-legado.cnf",
                                    "openssl_conf = inicio\n[inicio]\nproviders = provedores\n"
                                    "[provedores]\ndefault = padrao\nlegacy = legado\n"
                                    "[padrao]\nactivate = 1\n"
                                    "[legado]\nmodule = /nao/existe/legacy.so\n");
    const std::string assinar = "assinar --senha-arquivo " + Arq("senha.txt") + " " +
                                Arq("entrada.xml") + " --certificado ";
    // OPENSSL_CONF points OpenSSL at the configuration above for this one run, so the legacy
    // PKCS#12 cannot be opened.
    const auto legado = teste::Rodar("OPENSSL_CONF='" + conf.string() + "' " + kUtil + " " +
                                     assinar + "'" + certs.pfxLegado.string() + "'");
    EXPECT_EQ(legado.codigo, 1);
    // The warning must be the first thing printed, before the 5305 error it explains.
    EXPECT_TRUE(legado.saida.starts_with("aviso: o provedor legacy do OpenSSL não foi carregado"))
        << legado.saida;
    EXPECT_NE(legado.saida.find("5305 - Não foi possível ler o certificado digital (PKCS#12).\n"
                                "detalhe: abertura do PKCS#12 (sem o provedor legacy"),
              std::string::npos)
        << legado.saida;
    // A modern file still signs there; with the provider the warning is gone.
    const auto moderno = teste::Rodar("(OPENSSL_CONF='" + conf.string() + "' " + kUtil + " " +
                                      assinar + "'" + certs.pfxModerno.string() + "' >/dev/null)");
    EXPECT_EQ(moderno.codigo, 0) << moderno.saida;
    EXPECT_NE(moderno.saida.find("aviso: o provedor legacy"), std::string::npos);
    // With the default configuration the legacy file signs and nothing at all goes to standard
    // error.
    const auto normal = teste::Rodar("(" + kUtil + " " + assinar + "'" + certs.pfxLegado.string() +
                                     "' > /dev/null)");
    EXPECT_EQ(normal.codigo, 0);
    EXPECT_EQ(normal.saida, "");
}

TEST_F(NfceUtilTest, OnlyTheToolsLinesOnStandardError) {
    // libxml2 and xmlsec would print their own messages on standard error.
    std::ofstream(pasta / "relativo.xml", std::ios::binary)
        << "<NFe xmlns=\"nfe\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>";
    std::ofstream(pasta / "quebrado.xml", std::ios::binary) << "<NFe><infNFe Id=\"a\"></NFe>";
    const std::string cert = " --certificado '" + certs.pfxModerno.string() + "' --senha-arquivo " +
                             Arq("senha.txt") + " ";
    const auto relativo = Util("assinar" + cert + Arq("relativo.xml"));
    EXPECT_EQ(relativo.codigo, 1);
    EXPECT_TRUE(
        relativo.saida.starts_with("5308 - Falha ao assinar o XML.\ndetalhe: C14N de infNFe: "))
        << relativo.saida;
    // Exactly two lines, the message and its detail, show that no message from libxml2 or xmlsec
    // was printed as well.
    EXPECT_EQ(std::count(relativo.saida.begin(), relativo.saida.end(), '\n'), 2) << relativo.saida;
    const auto quebrado = Util("assinar" + cert + Arq("quebrado.xml"));
    // A malformed document is reported as 5301, with the parser's line number in the detail.
    EXPECT_TRUE(
        quebrado.saida.starts_with("5301 - XML mal formado.\ndetalhe: leitura do XML: linha 1: "))
        << quebrado.saida;
    EXPECT_EQ(std::count(quebrado.saida.begin(), quebrado.saida.end(), '\n'), 2) << quebrado.saida;
    // Over the size cap, and an error libxml2 recovers from: refused, not read in part.
    std::ofstream(pasta / "enorme.xml", std::ios::binary)
        << "<NFe><infNFe Id=\"NFe1\"><b>x&amp;" << std::string(5'000'000, 'A')
        << "</b><c>depois</c></infNFe></NFe>";
    std::ofstream(pasta / "prefixo.xml", std::ios::binary)
        << teste::Trocar(teste::NfceDezItens(), "<ide>", "<ide><x:y/>");
    for (const char* arquivo :
         {"quebrado.xml", "relativo.xml", "entrada.xml", "enorme.xml", "prefixo.xml"}) {
        // None of these files carries a valid signature, so each verification must exit with 1.
        // Its output must be exactly the three report lines, with no library text between them.
        const auto v = Util("verificar --sem-cadeia --csc-arquivo " + Arq("csc.txt") +
                            " --esquemas '" + teste::PastaEsquemasNFe() + "' " + Arq(arquivo));
        SCOPED_TRACE(arquivo);
        EXPECT_EQ(v.codigo, 1);
        // regex_match needs the whole output to match, so any extra line, even a trailing one,
        // fails the test.
        EXPECT_TRUE(std::regex_match(
            v.saida, std::regex("assinatura: FALHA - [^\n]*\nqrcode: FALHA - [^\n]*\n"
                                "esquema: (OK|FALHA) - [^\n]*\n")))
            << v.saida;
        // For these two files the signature line must name the read failure, proving the document
        // was refused rather than checked after a partial read.
        if (std::string_view(arquivo) == "enorme.xml" ||
            std::string_view(arquivo) == "prefixo.xml") {
            EXPECT_TRUE(
                v.saida.starts_with("assinatura: FALHA - XML mal formado (leitura do XML: "))
                << v.saida;
        }
    }
}

TEST_F(NfceUtilTest, AnOptionErrorExitsWithOne) {
    // Each set of arguments is an error of usage or input: no subcommand, an unknown one, chave
    // without its options, a certificate that does not exist, a password file given as the trusted
    // certificate, and an unknown option. Each must exit with 1.
    for (const std::string& args : std::vector<std::string>{
             "", "nada", "chave --uf 35", "assinar --certificado /nao/existe x.xml",
             "verificar --sem-cadeia --confiavel " + Arq("senha.txt") + " " + Arq("entrada.xml"),
             "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 --serie 1 --numero 1 "
             "--tipo-emissao 9 --opcao-que-nao-existe"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Util(args).codigo, 1);
    }
    EXPECT_EQ(Util("--help").codigo, 0);
}

TEST_F(NfceUtilTest, ChavePrintsTheKey) {
    const auto r = Util(
        "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 --serie 1 "
        "--numero 123 --tipo-emissao 9 --frase 'frase secreta'");
    EXPECT_EQ(r.codigo, 0);
    // The key is printed on a single line ending in a newline.
    EXPECT_EQ(r.saida, "35151212345678000195650010000001239592667490\n");
    // The file's trailing newline must be stripped, because the key must match the one made with
    // --frase.
    std::ofstream(pasta / "frase.txt") << "frase secreta\n";
    const auto doArquivo = Util(
        "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 "
        "--serie 1 --numero 123 --tipo-emissao 9 --frase-arquivo " +
        Arq("frase.txt"));
    EXPECT_EQ(doArquivo.saida, r.saida);
    // An empty phrase file would silently give a random code.
    std::ofstream(pasta / "vazia.txt") << "\n";
    const auto vazia = Util(
        "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 "
        "--serie 1 --numero 123 --tipo-emissao 9 --frase-arquivo " +
        Arq("vazia.txt"));
    // The phrase is read from the file, and an empty one is an error rather than a request to make
    // a random code.
    EXPECT_EQ(vazia.codigo, 1);
    EXPECT_NE(vazia.saida.find("o arquivo da frase está vazio"), std::string::npos) << vazia.saida;
    // Month 13 is out of range, so chave prints only the 5604 line and exits with 1.
    const auto ruim = Util(
        "chave --uf 35 --ano-mes 1513 --cnpj 12345678000195 --modelo 65 --serie 1 "
        "--numero 123 --tipo-emissao 9");
    EXPECT_EQ(ruim.codigo, 1);
    EXPECT_EQ(ruim.saida, "5604 - Mês de emissão inválido.\n");
}

}  // namespace
}  // namespace zel
