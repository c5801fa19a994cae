// The whole re-sign run over N refused contingency NFC-e of one store, on the
// real layers (loaders, generator, signing with QR code, schema check,
// write-backs) against the test server. A timed command, not a Google
// Benchmark: every run changes the documents it re-signs.
//
//   bench_reassinatura [--itens=K] [N...]   (default 10 items; 1000 10000)
//
// For each N it builds a fresh demo database, clones the demo's largest
// refused document of store 3 N times (new ids, numbers and keys; K live
// lines each), runs the run over the candidate list and prints documents per
// second and the process's peak resident memory. The stored first-emission
// XML of every clone is a real one: the run re-signs one extra clone first
// and its written XML (signed, with its QR code, K items) becomes the stored
// XML of the others, so reading it costs what it costs in the field. The run reads its network time from a
// local server that drops every packet (the start must not wait on it), and
// the benchmark prints the time from the start to the first document
// written. It also measures, in the same run, what one document costs in CPU
// (signature with QR code, schema check, generation, and the database
// server's CPU), and compares the run with the two-core floor, half their
// sum. Needs the test server's environment (ZEL_TEST_DB_*,
// ZEL_TEST_SCHEMA_SQL) and ZEL_NFE_SCHEMA_DIR, as the tests.
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "emission/componente/certificados_teste.h"
#include "framework/data/ambiente_dados.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "framework/util/validacao.h"
#include "reassinar/lista_candidatos.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"
#include "reassinar/reassinador.h"
#include "reassinar/relogio_reassinatura.h"
#include "reassinar/validador_xsd.h"
#include "support/banco_de_teste.h"
#include "support/passos_encaminhados.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

constexpr int kLoja = 3;
constexpr int kPrimeiroId = 1'000'000;
std::size_t kLinhas = 10;  // live lines of each document (--itens)
// Line ids of clone k are the model's plus k times this (and 100 per copy
// of the model's lines): room for 500 lines, 10,000 clones in an INT.
const std::string kPassoLinha = "200000";

long PicoMemoriaKiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Copies the rows of `tabela` that belong to document `modelo` once per
// number of seq_1_to_N, with the ids moved by `ajustes` (SQL over k_).
void Clonar(const teste::BancoDeTeste& b, const std::string& tabela, int modelo, int n,
            const std::string& ajustes, const std::string& filtro = "") {
    b.Executar(
        "drop temporary table if exists clone_; create temporary table clone_ as select "
        "t.*, s.seq as k_ from " +
        tabela + " t join seq_1_to_" + std::to_string(n) + " s where t.nota_fiscal_id = " +
        std::to_string(modelo) + " and t.filial_id = " + std::to_string(kLoja) + filtro +
        "; update clone_ set " + ajustes + "; alter table clone_ drop column k_; insert into " +
        tabela + " select * from clone_; drop temporary table clone_");
}

// The real steps, timed one by one (what is left of the run's time is the
// schema check, the digest and the loop); the steps it does not time pass
// through untouched.
class PassosCronometrados : public teste::PassosEncaminhados {
  public:
    static inline double segundos[5] = {};
    // CPU of the thread that ran the step (the wall time above also holds
    // the waits on the database server).
    static inline double segundosCpu[5] = {};
    static inline std::mutex mutex;

  private:
    static double CpuDoFio() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    template <class F>
    static auto Medir(int passo, F&& f) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpu0 = CpuDoFio();
        auto r = f();
        const double cpu = CpuDoFio() - cpu0;
        const double d =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        const std::lock_guard trava(mutex);
        segundos[passo] += d;
        segundosCpu[passo] += cpu;
        return r;
    }

  public:
    using PassosEncaminhados::PassosEncaminhados;
    void Antecipar(const std::vector<int>& ids) override {
        Medir(0, [&] {
            PassosEncaminhados::Antecipar(ids);
            return 0;
        });
    }
    TNotaCarregada Carregar(const TCandidato& c) override {
        return Medir(0, [&] { return PassosEncaminhados::Carregar(c); });
    }
    TXmlGerado Gerar() override {
        return Medir(1, [&] { return PassosEncaminhados::Gerar(); });
    }
    // Timed where it runs: on the run's signing threads, alongside the others.
    std::function<TXmlAssinado()> Assinatura(const std::string& xml) override {
        return [tarefa = PassosEncaminhados::Assinatura(xml)] { return Medir(2, tarefa); };
    }
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override {
        auto r = Medir(3, [&] { return PassosEncaminhados::Gravar(notas); });
        if (!primeiraGravacao) primeiraGravacao = std::chrono::steady_clock::now();
        return r;
    }
    static inline std::optional<std::chrono::steady_clock::time_point> primeiraGravacao;
    void Gravada(const TNotaPronta& n) override {
        Medir(4, [&] {
            PassosEncaminhados::Gravada(n);
            return 0;
        });
    }
};

class FabricaCronometrada : public TFabricaPassosNotaBanco {
  public:
    FabricaCronometrada() : TFabricaPassosNotaBanco(1, nullptr) {}
    std::unique_ptr<IPassosNota> Criar(int filial) override {
        return std::make_unique<PassosCronometrados>(TFabricaPassosNotaBanco::Criar(filial));
    }
};

struct Medida {
    int n = 0, reassinadas = 0, linhas = 0, pagamentos = 0;
    double segundos = 0;
    long picoKiB = 0;
    double primeiraGravacao = 0;              // s from the start of the run
    double cpuCliente = 0, cpuServidor = 0;   // s over the run
    double xsdMs = 0;                         // schema check of one document
    std::size_t bytesXmlArmazenado = 0;       // stored first-emission XML of a document
};

double CpuProprio() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// User and system CPU of the database server (same machine: its pid file).
double CpuServidor(const std::string& arquivoPid) {
    std::ifstream pid(arquivoPid);
    std::string p;
    if (!(pid >> p)) return 0;
    std::ifstream stat("/proc/" + p + "/stat");
    std::string linha;
    std::getline(stat, linha);
    const auto fim = linha.rfind(')');
    if (fim == std::string::npos) return 0;
    std::istringstream campos(linha.substr(fim + 2));
    std::string c;
    double utime = 0, stime = 0;
    for (int i = 3; campos >> c; ++i) {
        if (i == 14) utime = std::stod(c);
        if (i == 15) {
            stime = std::stod(c);
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A UDP port on loopback that receives and never answers: a time server
// that drops every packet.
class ServidorMudo {
  public:
    ServidorMudo() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t t = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &t);
        porta_ = ntohs(a.sin_port);
    }
    ~ServidorMudo() { close(fd_); }
    int Porta() const { return porta_; }

  private:
    int fd_;
    int porta_ = 0;
};

Medida Medir(int n) {
    // One clone more than measured: its re-signed XML is the others' stored XML.
    const int clones = n + 1;
    RegistrarEntidadesPassos();
    teste::BancoDeTeste banco;
    banco.CarregarDemo();
    teste::AmbienteDados amb;
    teste::PastaTemporaria raiz;
    ServidorMudo mudo;
    std::ofstream(amb.app.Caminho() / "sistema_zel.ini")
        << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=1\r\n[pastas]\r\nraiz_windows="
        << raiz.Caminho().string() << "\r\n[nfe]\r\nservidor_sntp=127.0.0.1:" << mudo.Porta()
        << "\r\ntempo_limite_sntp_ms=5000\r\n";
    amb.app.EscreverPara(banco);
    if (!dmGerente().Conectar()) throw std::runtime_error("sem conexão");
    const auto& certs = teste::CertificadosDeTeste::Obter();
    const std::string t = certs.Texto(certs.pfxModerno, "x");
    banco.Executar(
        "replace into filial_cert (filial_id, cert_base64, cert_pw, cert_validade, "
        "apagado) values (" +
        std::to_string(kLoja) + ", '" + t.substr(12, t.rfind('|') - 12) + "', '" +
        Embaralhar("E", certs.senha, TConfigSistemaZEL::ChaveEmbaralhar()) +
        "', '2099-12-31', 'N')");

    // The refused document of the store with the most items, of the store's own CNPJ.
    const auto modeloTexto = banco.Escalar(
        "select n.nota_fiscal_id from nota_fiscal n join nota_fiscal_status_envio s using "
        "(nota_fiscal_id, filial_id) join filial f on f.filial_id = n.filial_id where "
        "n.filial_id = " +
        std::to_string(kLoja) +
        " and s.cod_retorno_sefaz > 0 and "
        "n.tipo_emissao = 9 and n.modelo = '65' and replace(replace(replace(n.cnpj_emit, '.', "
        "''), '/', ''), '-', '') = replace(replace(replace(f.cgc, '.', ''), '/', ''), '-', '') "
        "order by (select count(*) from nota_fiscal_item i where i.nota_fiscal_id = "
        "n.nota_fiscal_id and i.filial_id = n.filial_id) desc limit 1");
    if (!modeloTexto) throw std::runtime_error("a demo não tem documento recusado da loja 3");
    const int modelo = std::stoi(*modeloTexto);
    const std::string novoId = std::to_string(kPrimeiroId) + " + k_";
    // Only clones will be candidates.
    banco.Executar("update nota_fiscal_status_envio set cod_retorno_sefaz = 0");
    Clonar(banco, "nota_fiscal", modelo, clones,
           "nota_fiscal_id = " + novoId + ", num_nota = 700000 + k_");
    Clonar(
        banco, "nota_fiscal_item", modelo, clones,
        "nota_fiscal_id = " + novoId + ", nota_fiscal_item_id = nota_fiscal_item_id + k_ * " +
            kPassoLinha);
    // Ten live lines a document: copies of the model's live lines, with
    // new ids and line numbers, until there are ten.
    std::vector<std::string> vivas;
    for (int i = 1;; ++i) {
        const auto id = banco.Escalar(
            "select nota_fiscal_item_id from nota_fiscal_item where apagado <> 'S' and "
            "filial_id = " +
            std::to_string(kLoja) + " and nota_fiscal_id = " + std::to_string(modelo) +
            " order by num_item limit 1 offset " + std::to_string(i - 1));
        if (!id) break;
        vivas.push_back(*id);
    }
    for (std::size_t copia = 1, total = vivas.size(); total < kLinhas && !vivas.empty(); ++copia) {
        const std::size_t k = std::min(vivas.size(), kLinhas - total);
        std::string ids;
        for (std::size_t i = 0; i < k; ++i) ids += (i ? "," : "") + vivas[i];
        const std::string desloca = std::to_string(copia * 100);
        Clonar(banco, "nota_fiscal_item", modelo, clones,
               "nota_fiscal_id = " + novoId +
                   ", nota_fiscal_item_id = nota_fiscal_item_id + k_ * " + kPassoLinha + " + " +
                   desloca + ", num_item = num_item + " + desloca,
               " and t.nota_fiscal_item_id in (" + ids + ")");
        total += k;
    }
    if (vivas.size() > kLinhas) {
        // Fewer lines than the model has: the clones drop the later ones.
        std::string ficam;
        for (std::size_t i = 0; i < kLinhas; ++i) ficam += (i ? "," : "") + vivas[i];
        banco.Executar("update nota_fiscal_item c join nota_fiscal_item o on o.nota_fiscal_id = " +
                       std::to_string(modelo) +
                       " and o.filial_id = c.filial_id and o.num_item = c.num_item set c.apagado "
                       "= 'S' where c.filial_id = " +
                       std::to_string(kLoja) + " and c.nota_fiscal_id > " +
                       std::to_string(kPrimeiroId) + " and o.nota_fiscal_item_id not in (" +
                       ficam + ")");
    }
    Clonar(banco, "nota_fiscal_item_lote", modelo, clones,
           "nota_fiscal_id = " + novoId +
               ", nota_fiscal_item_id = nota_fiscal_item_id + k_ * " + kPassoLinha +
               ", nota_fiscal_item_lote_id = nota_fiscal_item_lote_id + k_ * 1000");
    Clonar(banco, "nota_fiscal_pgtos", modelo, clones, "nota_fiscal_id = " + novoId);
    Clonar(banco, "nota_fiscal_pgtos_cartao", modelo, clones,
           "nota_fiscal_id = " + novoId +
               ", nota_fiscal_pgtos_cartao_id = nota_fiscal_pgtos_cartao_id + k_ * 1000");
    Clonar(banco, "nota_fiscal_local_entrega", modelo, clones, "nota_fiscal_id = " + novoId);
    Clonar(banco, "nota_fiscal_status_envio", modelo, clones,
           "nota_fiscal_id = " + novoId + ", cod_retorno_sefaz = 704");
    Clonar(banco, "xml_nfe", modelo, clones, "nota_fiscal_id = " + novoId);
    // Each clone its own number and key (with a right check digit).
    const std::string chave = *banco.Escalar(
        "select chave from nota_fiscal where "
        "nota_fiscal_id = " +
        std::to_string(modelo));
    auto& con = dmGerente().BancodeDados();
    for (int k = 1; k <= clones; ++k) {
        char num[16], cnf[16];
        std::snprintf(num, sizeof num, "%09d", 700000 + k);
        std::snprintf(cnf, sizeof cnf, "%08d", 10000000 + k);
        std::string c = chave.substr(0, 25) + num + chave.substr(34, 1) + cnf;
        c += DigitoModulo11(c);
        con.Executar(
            "update nota_fiscal set chave = :c where nota_fiscal_id = :i and filial_id = 3",
            ParametrosDe({c, kPrimeiroId + k}));
    }
    banco.Executar(
        "analyze table nota_fiscal, nota_fiscal_item, nota_fiscal_item_lote, "
        "nota_fiscal_pgtos, nota_fiscal_status_envio, xml_nfe");

    auto contar = [&](const std::string& tabela) {
        return std::stoi(*banco.Escalar(
            "select count(*) from " + tabela + " where apagado <> 'S' and filial_id = " +
            std::to_string(kLoja) + " and nota_fiscal_id = " + std::to_string(kPrimeiroId + 1)));
    };
    const int linhas = contar("nota_fiscal_item"), pagamentos = contar("nota_fiscal_pgtos");

    TListaCandidatos lista(con);
    const TFiltroCandidatos filtro{kLoja, TDateTime::Encode(2000, 1, 1),
                                   TDateTime::Encode(2099, 12, 31), false};
    lista.Pesquisar(filtro);
    {
        // The extra clone, re-signed alone; its XML then stands for the
        // first emission of all the others, and it leaves the list.
        const int fonte = kPrimeiroId + clones;
        std::vector<TCandidato> so;
        for (const auto& c : lista.Linhas())
            if (c.NotaFiscalId == fonte) so.push_back(c);
        TFabricaPassosNotaBanco real(1, nullptr);
        TReassinador::Opcoes o;
        o.CriarRelogio = [] { return CriarRelogioDaReassinatura(); };
        if (so.size() != 1 || !TReassinador(real, o).Reassinar(so, false, kLoja, nullptr)
                                   .TodasReassinadas())
            throw std::runtime_error("o clone de referência não foi reassinado");
        banco.Executar(
            "update xml_nfe x join xml_nfe f on f.nota_fiscal_id = " + std::to_string(fonte) +
            " and f.filial_id = x.filial_id set x.xml = f.xml where x.filial_id = " +
            std::to_string(kLoja) + " and x.nota_fiscal_id between " +
            std::to_string(kPrimeiroId + 1) + " and " + std::to_string(kPrimeiroId + n) +
            "; update nota_fiscal_status_envio set cod_retorno_sefaz = 0 where nota_fiscal_id = " +
            std::to_string(fonte));
        lista.Pesquisar(filtro);
    }
    FabricaCronometrada fabrica;
    TReassinador::Opcoes opcoes;
    opcoes.CriarRelogio = [] { return CriarRelogioDaReassinatura(); };
    TReassinador reassinador(fabrica, opcoes);
    const std::string arquivoPid = *banco.Escalar("select @@pid_file");
    PassosCronometrados::primeiraGravacao.reset();
    const double cpu0 = CpuProprio(), servidor0 = CpuServidor(arquivoPid);
    const auto inicio = std::chrono::steady_clock::now();
    const auto resumo = reassinador.Reassinar(lista.Linhas(), false, kLoja, nullptr);
    const auto fim = std::chrono::steady_clock::now();
    const double cpu1 = CpuProprio(), servidor1 = CpuServidor(arquivoPid);
    const std::chrono::duration<double> d = fim - inicio;
    if (!resumo.TodasReassinadas() && !resumo.Notas.empty())
        std::cerr << "não reassinada: " << resumo.Notas.back().Motivo << "\n";
    // The schema check of one written document, alone.
    const std::string xml = *banco.Escalar(
        "select convert(xml using utf8mb4) from xml_nfe where nota_fiscal_id = " +
        std::to_string(kPrimeiroId + 1));
    TValidadorXsd validador(TValidadorXsd::ArquivoPadrao());
    constexpr int kValidacoes = 200;
    const auto v0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kValidacoes; ++i)
        if (validador.Validar(xml)) throw std::runtime_error("documento gravado fora do schema");
    const std::chrono::duration<double> dv = std::chrono::steady_clock::now() - v0;
    Medida m{static_cast<int>(lista.Linhas().size()),
             resumo.Contar(TResultadoNota::Desfecho::Reassinada),
             linhas,
             pagamentos,
             d.count(),
             PicoMemoriaKiB()};
    m.primeiraGravacao = PassosCronometrados::primeiraGravacao
                             ? std::chrono::duration<double>(
                                   *PassosCronometrados::primeiraGravacao - inicio)
                                   .count()
                             : 0;
    m.cpuCliente = cpu1 - cpu0;
    m.cpuServidor = servidor1 - servidor0;
    m.xsdMs = 1000 * dv.count() / kValidacoes;
    m.bytesXmlArmazenado = std::stoul(*banco.Escalar(
        "select length(xml) from xml_nfe where nota_fiscal_id = " +
        std::to_string(kPrimeiroId + 2)));
    return m;
}

}  // namespace
}  // namespace zel

int main(int argc, char* argv[]) {
    std::vector<int> ns;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--itens=", 0) == 0)
            zel::kLinhas = static_cast<std::size_t>(std::atoi(a.c_str() + 8));
        else
            ns.push_back(std::atoi(argv[i]));
    }
    if (ns.empty()) ns = {1000, 10000};
    for (int n : ns) {
        const auto m = zel::Medir(n);
        std::printf(
            "N=%d candidatas=%d reassinadas=%d tempo=%.2f s documentos/s=%.0f "
            "pico_memoria=%.1f MiB\n",
            n, m.n, m.reassinadas, m.segundos, m.reassinadas / m.segundos, m.picoKiB / 1024.0);
        // Reading ahead counts as loading; a group's writes as "gravar"
        // (client side). The signature runs on the signing threads.
        auto ms = [&](int i) {
            return 1000 * zel::PassosCronometrados::segundos[i] / m.reassinadas;
        };
        auto cpu = [&](int i) {
            return 1000 * zel::PassosCronometrados::segundosCpu[i] / m.reassinadas;
        };
        const double real = 1000 * m.segundos / m.reassinadas;
        // Once the first document is written the start's wait (network time)
        // is behind: the pace of the rest is the run's own.
        const double regime = m.reassinadas > 1 ? 1000 * (m.segundos - m.primeiraGravacao) /
                                                      (m.reassinadas - 1)
                                                : real;
        const double banco = 1000 * m.cpuServidor / m.reassinadas;
        const double piso = (ms(2) + m.xsdMs + ms(1) + banco) / 2;
        std::printf(
            "  linhas por documento: %d, pagamentos por documento: %d, XML armazenado %zu "
            "bytes\n"
            "  fio principal: carregar %.3f, gerar %.3f, gravar %.3f, apagar cópia %.3f "
            "ms/documento\n"
            "  CPU do fio principal: carregar %.3f, gerar %.3f, gravar %.3f, apagar cópia %.3f; "
            "soma %.3f ms/documento\n"
            "  assinar com QR %.3f, schema %.3f, CPU do servidor %.3f ms/documento\n"
            "  piso de dois núcleos (assinar + schema + gerar + servidor) / 2 = %.3f ms/documento;"
            " execução %.3f ms/documento; piso/execução %.2f\n"
            "  após o primeiro documento gravado: %.3f ms/documento; piso/ritmo %.2f\n"
            "  CPU da execução (cliente %.3f + servidor %.3f) %.3f ms/documento = %.2f x o piso\n"
            "  primeiro documento gravado %.3f s após o início (servidor de hora mudo)\n",
            m.linhas, m.pagamentos, m.bytesXmlArmazenado, ms(0), ms(1), ms(3), ms(4), cpu(0), cpu(1), cpu(3), cpu(4),
            cpu(0) + cpu(1) + cpu(3) + cpu(4), ms(2), m.xsdMs, banco, piso, real, piso / real,
            regime, piso / regime, 1000 * m.cpuCliente / m.reassinadas, banco,
            1000 * (m.cpuCliente + m.cpuServidor) / m.reassinadas,
            1000 * (m.cpuCliente + m.cpuServidor) / m.reassinadas / (2 * piso),
            m.primeiraGravacao);
        for (double& x : zel::PassosCronometrados::segundos) x = 0;
        for (double& x : zel::PassosCronometrados::segundosCpu) x = 0;
        std::fflush(stdout);
    }
    return 0;
}
