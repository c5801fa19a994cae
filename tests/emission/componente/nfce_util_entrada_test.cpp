// nfce-util's inputs as a careless or hostile user gives them: endless
// devices, huge or sparse files, unreadable /proc files, pipes that never
// speak, a full standard output. Each ends in one clear line and exit 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "certificados_teste.h"
#include "comandos.h"
#include "leitura_entrada.h"
#include "support/comando.h"

namespace zel {
namespace {

using namespace std::chrono_literals;
using nfceutil::Entrada;
using nfceutil::ErroEntrada;
using nfceutil::LerEntrada;

const std::string kUtil = ZEL_NFCE_UTIL;
const std::string kChave =
    "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 --serie 1 --numero 123 "
    "--tipo-emissao 9 ";

class NfceUtilEntradaTest : public ::testing::Test {
  protected:
    NfceUtilEntradaTest() {
        // The password file ends with a line end, as a shell-written file would.
        temp.Escrever("senha.txt", certs.senha + "\n");
        temp.Escrever("csc.txt", "SEGREDO-CSC-123\n");
        temp.Escrever("entrada.xml", teste::NfceDezItens());
        // A 3 GB file that holds no data: reading it whole would exhaust memory.
        const auto esparso = pasta / "esparso";
        std::ofstream(esparso).close();
        // resize_file extends the empty file to 3ull << 30 = 3221225472 bytes without writing
        // data, the number the tool must report.
        std::filesystem::resize_file(esparso, 3ull << 30);
        // 50 MB of real data, above every cap of the tool.
        std::ofstream(pasta / "grande", std::ios::binary) << std::string(50u << 20, '<');
        std::filesystem::create_directory(pasta / "pasta");
    }
    // Single-quotes a path, so the shell passes it as one word.
    std::string Q(const std::filesystem::path& p) const { return "'" + p.string() + "'"; }
    std::string A(const char* nome) const { return Q(pasta / nome); }

    const teste::CertificadosDeTeste& certs = teste::CertificadosDeTeste::Obter();
    teste::PastaTemporaria temp;
    // Members initialize in declaration order, so temp exists before its folder is read here and
    // in the constructor.
    std::filesystem::path pasta = temp.Caminho();
};

TEST_F(NfceUtilEntradaTest, EachHostileInputEndsInOneLineAndExitCodeOne) {
    const std::string pfx = Q(certs.pfxModerno);
    // Each role of input file: the command line with "@" where the hostile file goes.
    const struct {
        const char* papel;
        std::string comando;
    } papeis[] = {
        {"XML de assinar",
         "assinar --certificado " + pfx + " --senha-arquivo " + A("senha.txt") + " @"},
        {"certificado",
         "assinar --certificado @ --senha-arquivo " + A("senha.txt") + " " + A("entrada.xml")},
        {"senha", "assinar --certificado " + pfx + " --senha-arquivo @ " + A("entrada.xml")},
        {"CSC de assinar", "assinar --certificado " + pfx + " --senha-arquivo " + A("senha.txt") +
                               " --qrcode --csc-id 1 --url https://x.gov.br/c --csc-arquivo @ " +
                               A("entrada.xml")},
        {"XML de verificar", "verificar --sem-cadeia @"},
        {"CSC de verificar", "verificar --sem-cadeia --csc-arquivo @ " + A("entrada.xml")},
        {"certificado confiável", "verificar --confiavel @ " + A("entrada.xml")},
        {"frase", kChave + "--frase-arquivo @"},
    };
    const struct {
        std::string arquivo;
        const char* esperado;  // in the one line on standard error
    } hostis[] = {
        {"/dev/zero", "não é um arquivo comum nem um pipe"},
        {"/proc/self/mem", "erro de leitura"},
        {(pasta / "esparso").string(), "3221225472"},
        {(pasta / "grande").string(), ""},
    };
    for (const auto& p : papeis) {
        for (const auto& h : hostis) {
            SCOPED_TRACE(std::string(p.papel) + " = " + h.arquivo);
            std::string comando = p.comando;
            comando.replace(comando.find('@'), 1, Q(h.arquivo));
            // Only roles whose name starts with "XML" count as XML inputs, which decides how the
            // sparse file's message is checked.
            const bool xml = std::string_view(p.papel).starts_with("XML");
            const auto r = teste::Rodar(kUtil + " " + comando);
            EXPECT_EQ(r.codigo, 1) << r.saida;
            // "terminate" in the output would mean an uncaught exception ended the process,
            // instead of the one-line error.
            EXPECT_EQ(r.saida.find("terminate"), std::string::npos) << r.saida;
            // For the sparse file, non-XML roles must say "passa de"; XML roles must show the byte
            // count 3221225472 itself.
            if (std::string_view(h.esperado) == "3221225472" && !xml) {
                EXPECT_NE(r.saida.find("passa de"), std::string::npos) << r.saida;
            } else if (*h.esperado) {
                EXPECT_NE(r.saida.find(h.esperado), std::string::npos) << r.saida;
            }
        }
    }
}

TEST_F(NfceUtilEntradaTest, XmlOverTheLimitIsRefusedUnreadWithTheComponentsCode) {
    const auto assinar = teste::Rodar(kUtil + " assinar --certificado " + Q(certs.pfxModerno) +
                                      " --senha-arquivo " + A("senha.txt") + " " + A("esparso"));
    EXPECT_EQ(assinar.codigo, 1);
    // The 5301 line shows the file's size compared against the limit, which the test name says is
    // done without reading the content.
    EXPECT_EQ(assinar.saida,
              "5301 - XML mal formado.\ndetalhe: leitura do XML: 3221225472 bytes, acima do "
              "limite de 4194304\n");
    const auto verificar = teste::Rodar(kUtil + " verificar --sem-cadeia --csc-arquivo " +
                                        A("csc.txt") + " " + A("grande"));
    EXPECT_EQ(verificar.codigo, 1);
    // verificar reports both checks as failed, each with the same reason from the reading step.
    EXPECT_EQ(verificar.saida,
              "assinatura: FALHA - XML mal formado (leitura do XML: 52428800 bytes, acima do "
              "limite de 4194304)\nqrcode: FALHA - XML mal formado (leitura do XML: 52428800 "
              "bytes, acima do limite de 4194304)\n");
}

TEST_F(NfceUtilEntradaTest, APipeWithoutWriterDoesNotHangTheTool) {
    const auto fifo = pasta / "fifo";
    // Nothing ever opens this FIFO for writing, so the tool must give up after its own 10-second
    // wait; the test allows up to 60 s.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto inicio = std::chrono::steady_clock::now();
    const auto r = teste::Rodar(kUtil + " " + kChave + "--frase-arquivo " + Q(fifo));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.saida.find("nada chegou pelo pipe em 10 s"), std::string::npos) << r.saida;
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 60s);
    // A pipe that does speak is read, as from a shell.
    const auto lido = teste::Rodar("printf 'frase secreta\\n' | " + kUtil + " " + kChave +
                                   "--frase-arquivo /dev/stdin");
    EXPECT_EQ(lido.codigo, 0) << lido.saida;
    EXPECT_EQ(lido.saida, "35151212345678000195650010000001239592667490\n");
}

TEST_F(NfceUtilEntradaTest, OptionsThatDoNotSayWhatTheySeemToSay) {
    const std::string assinar = " assinar --certificado " + Q(certs.pfxModerno) +
                                " --senha-arquivo " + A("senha.txt") + " ";
    const struct {
        const char* nome;
        std::string comando;
        const char* saida;
    } casos[] = {
        {"frase vazia", kChave + "--frase ''",
         "--frase está vazia: informe uma frase ou omita a opção\n"},
        {"versão desconhecida",
         assinar + "--qrcode --csc-id 1 --csc-arquivo " + A("csc.txt") +
             " --url https://x.gov.br/c --versao 999 " + A("entrada.xml"),
         "--versao 999 não é suportada (versões aceitas: 100, 200, 300)\n"},
        {"saída cheia", kChave + "--frase x > /dev/full",
         "nfce-util: não foi possível escrever a saída padrão\n"},
        {"XML assinado na saída cheia", assinar + A("entrada.xml") + " > /dev/full",
         "nfce-util: não foi possível escrever a saída padrão\n"},
        {"verificação na saída cheia",
         "verificar --sem-cadeia " + A("entrada.xml") + " > /dev/full",
         "nfce-util: não foi possível escrever a saída padrão\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // In a subshell, so that only the tool's standard output goes to /dev/full.
        const auto r = teste::Rodar("(" + kUtil + " " + c.comando + ")");
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.saida, c.saida);
    }
    // Every version of the list is accepted (2.00 and 3.00 also need the consultation address).
    for (const auto versao : nfceutil::kVersoesQRCode) {
        const std::string urlChave =
            versao == "100" ? "" : " --url-chave https://x.gov.br/consulta";
        const auto r =
            teste::Rodar(kUtil + assinar + "--qrcode --csc-id 1 --csc-arquivo " + A("csc.txt") +
                         " --url https://x.gov.br/c" + urlChave + " --versao " +
                         std::string(versao) + " " + A("entrada.xml") + " >/dev/null");
        EXPECT_EQ(r.codigo, 0) << versao << ": " << r.saida;
    }
}

TEST(LerEntrada, LimitAndFileKinds) {
    teste::PastaTemporaria temp;
    const auto exato = temp.Escrever("exato", "12345");
    const auto r = LerEntrada(exato, 5, 100ms);
    EXPECT_FALSE(r.acimaDoLimite);
    EXPECT_EQ(r.bytes, "12345");
    const auto acima = LerEntrada(exato, 4, 100ms);
    EXPECT_TRUE(acima.acimaDoLimite);
    EXPECT_EQ(acima.tamanho, 5u);
    EXPECT_TRUE(acima.bytes.empty());
    // An empty regular file reads as empty, not as an error.
    EXPECT_EQ(LerEntrada(temp.Escrever("vazio", ""), 4, 100ms).bytes, "");

    // A pipe: read to its end, or stopped one byte past the limit. The
    // writer then finds no reader: EPIPE, not a signal, for this test.
    const auto sinalAntes = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The writer offers 100000 bytes, far more than the limit of 1000, and stops at the first
    // failed write.
    std::thread escritor([fd = fds[1]] {
        const std::string dados(100000, 'x');
        std::size_t feito = 0;
        while (feito < dados.size()) {
            const ssize_t n = ::write(fd, dados.data() + feito, dados.size() - feito);
            if (n <= 0) break;
            feito += static_cast<std::size_t>(n);
        }
        ::close(fd);
    });
    const auto doPipe =
        LerEntrada("/proc/self/fd/" + std::to_string(fds[0]), 1000, std::chrono::seconds(5));
    ::close(fds[0]);
    escritor.join();
    std::signal(SIGPIPE, sinalAntes);
    EXPECT_TRUE(doPipe.acimaDoLimite);
    EXPECT_EQ(doPipe.tamanho, 1001u);

    const auto fifo = temp.Caminho() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto inicio = std::chrono::steady_clock::now();
    // A FIFO with no writer must throw ErroEntrada once the 200 ms wait ends, well under the 5 s
    // bound.
    EXPECT_THROW(LerEntrada(fifo, 10, 200ms), ErroEntrada);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 5s);
    for (const char* recusado : {"/dev/zero", "/dev/null", "/nao/existe"}) {
        SCOPED_TRACE(recusado);
        EXPECT_THROW(LerEntrada(recusado, 10, 100ms), ErroEntrada);
    }
    EXPECT_THROW(LerEntrada(temp.Caminho(), 10, 100ms), ErroEntrada);
}

}  // namespace
}  // namespace zel
