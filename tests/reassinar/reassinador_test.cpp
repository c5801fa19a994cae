#include "reassinar/reassinador.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/db/erro_banco.h"
#include "reassinar/validador_xsd.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace zel {
namespace {

// Steps that follow a script per document and record every call, so the
// run's own rules (which rows, which writes, in which order, when it goes
// on and when it stops) can be read back. The signature is real.
class PassosRoteirizados : public IPassosNota {
  public:
    enum class Falha {
        Nenhuma,
        SemNota,
        SemChave,     // the new key could not be had
        Alterada,     // no longer a candidate at load
        CargaLanca,   // the loaders raise (a product that no longer exists)
        GeracaoLanca, // the reading for the generator raises
        Geracao,      // the generator's error list
        QrLanca,      // the QR-code data raises on this thread
        Assinatura,   // the component refuses
        TarefaLanca,  // the signing task raises
        Schema,
        BancoNaCarga, // the database fails while loading: the run ends
        Gravacao,     // the write raises: the run ends
        AlteradaNaGravacao,
    };
    PassosRoteirizados(std::vector<std::string>& registro) : chamadas(registro) {}
    std::map<int, Falha> falhas;
    std::vector<std::string>& chamadas;  // outlives the run that owns these steps
    std::string assinado;
    std::optional<std::string> recusaInicio;
    TLimitesGravacao limites;
    std::vector<std::string> avisos;

    std::optional<std::string> Iniciar() override {
        chamadas.push_back("iniciar");
        return recusaInicio;
    }
    void Terminar() override { chamadas.push_back("terminar"); }
    TLimitesGravacao Limites() override { return limites; }
    TNotaCarregada Carregar(const TCandidato& c) override {
        atual_ = c.NotaFiscalId;
        chamadas.push_back("carregar " + std::to_string(atual_));
        TNotaCarregada r;
        r.ChaveAnterior = r.Chave = c.Chave;
        r.DigestAnterior = "antes" + std::to_string(atual_);
        r.Estado = TNotaCarregada::Situacao::Carregada;
        switch (FalhaAtual()) {
            case Falha::SemNota:
                r.Estado = TNotaCarregada::Situacao::NaoEncontrada;
                break;
            case Falha::SemChave:
                r.Estado = TNotaCarregada::Situacao::Falhou;
                r.Motivo = "nova chave de acesso não obtida: Falha no componente";
                break;
            case Falha::Alterada:
                r.Estado = TNotaCarregada::Situacao::Alterada;
                break;
            case Falha::CargaLanca:
                throw std::runtime_error("produto 77 não encontrado");
            case Falha::BancoNaCarga:
                throw ErroBanco("Lost connection", 2013, "executar", "select");
            default:
                r.Chave = "nova" + std::to_string(atual_);
        }
        return r;
    }
    TXmlGerado Gerar() override {
        chamadas.push_back("gerar " + std::to_string(atual_));
        if (FalhaAtual() == Falha::Geracao) return {"", {"CFOP não informado", "NCM inválido"}};
        if (FalhaAtual() == Falha::GeracaoLanca) throw std::out_of_range("item sem linha");
        return {teste::NfceDezItens(), {}};
    }
    std::function<TXmlAssinado()> Assinatura(const std::string&) override {
        chamadas.push_back("assinar " + std::to_string(atual_));
        const Falha f = FalhaAtual();
        if (f == Falha::QrLanca) throw std::length_error("chave de tamanho errado");
        return [f, assinado = assinado, id = atual_]() -> TXmlAssinado {
            if (f == Falha::TarefaLanca) throw std::runtime_error("QR Code recusado");
            if (f == Falha::Assinatura) return {false, "", "", "Certificado inválido"};
            if (f == Falha::Schema)
                return {true, teste::Trocar(assinado, "<serie>1</serie>", ""), "d", ""};
            return {true, assinado, "digest" + std::to_string(id), ""};
        };
    }
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override {
        std::string ids;
        for (const auto& n : notas)
            ids += (ids.empty() ? "" : ",") + std::to_string(n.NotaFiscalId);
        chamadas.push_back("grupo " + ids);
        std::vector<TGravacaoNota> r;
        for (const auto& n : notas) {
            if (FalhaDe(n.NotaFiscalId) == Falha::Gravacao)
                throw std::runtime_error("Duplicate entry");
            r.push_back(FalhaDe(n.NotaFiscalId) == Falha::AlteradaNaGravacao
                            ? TGravacaoNota::Alterada
                            : TGravacaoNota::Gravada);
        }
        return r;
    }
    void Gravada(const TNotaPronta& n) override {
        chamadas.push_back("gravada " + std::to_string(n.NotaFiscalId) + " " + n.ChaveAnterior +
                           ">" + n.Chave + " " + n.Digest);
    }
    std::vector<std::string> Avisos() override { return std::exchange(avisos, {}); }

  private:
    Falha FalhaDe(int id) const {
        auto it = falhas.find(id);
        return it == falhas.end() ? Falha::Nenhuma : it->second;
    }
    Falha FalhaAtual() const { return FalhaDe(atual_); }
    int atual_ = 0;
};

class Fabrica : public IFabricaPassosNota {
  public:
    std::optional<std::string> problema;
    std::vector<int> filiaisCriadas;
    std::vector<std::string> chamadas;
    std::string assinado;
    std::map<int, PassosRoteirizados::Falha> falhas;
    std::optional<std::string> recusaInicio;
    TLimitesGravacao limites;
    std::vector<std::string> avisos;

    std::optional<std::string> ProblemaCertificado(int) override { return problema; }
    std::unique_ptr<IPassosNota> Criar(int filial) override {
        filiaisCriadas.push_back(filial);
        auto p = std::make_unique<PassosRoteirizados>(chamadas);
        p->assinado = assinado;
        p->falhas = falhas;
        p->recusaInicio = recusaInicio;
        p->limites = limites;
        p->avisos = avisos;
        return p;
    }
};

class Acompanhamento : public IAcompanhamentoReassinatura {
  public:
    void Documento(int i, int n) override {
        vistos.push_back(std::to_string(i) + "/" + std::to_string(n));
        if (pararEm == i) TReassinador::PedirParada();
    }
    std::vector<std::string> vistos;
    int pararEm = 0;
};

class Reassinador : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        assinado_ = CriarNFeUtilComponente()
                        ->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno))
                        .xml;
    }
    void SetUp() override { fabrica_.assinado = assinado_; }
    void TearDown() override { TReassinador::PedirParada(false); }

    static std::vector<TCandidato> Linhas(std::initializer_list<std::pair<int, const char*>> l) {
        std::vector<TCandidato> r;
        for (auto [id, marcado] : l) {
            TCandidato c;
            c.NotaFiscalId = id;
            c.Chave = "chave" + std::to_string(id);
            c.Marcado = marcado;
            r.push_back(c);
        }
        return r;
    }
    static std::vector<TCandidato> Sequencia(int n) {
        std::vector<TCandidato> r;
        for (int id = 1; id <= n; ++id) r.push_back(Linhas({{id, "N"}})[0]);
        return r;
    }
    TResumoReassinatura Rodar(const std::vector<TCandidato>& linhas, bool somenteMarcados,
                              unsigned threads = 2) {
        int validadores = 0;
        TReassinador::Opcoes o;
        o.CriarValidador = [&] {
            ++validadores;
            return std::make_unique<TValidadorXsd>(TValidadorXsd::ArquivoPadrao());
        };
        o.ArquivoLog = pasta_.Caminho() / "reassinar.log";
        o.Threads = threads;
        TReassinador r(fabrica_, o);
        auto resumo = r.Reassinar(linhas, somenteMarcados, 7, &acompanhamento_);
        EXPECT_LE(validadores, 1);
        return resumo;
    }
    std::vector<std::string> Escritas() const {
        std::vector<std::string> r;
        for (const auto& c : fabrica_.chamadas)
            if (c.rfind("grupo ", 0) == 0) r.push_back(c);
        return r;
    }

    static std::string assinado_;
    Fabrica fabrica_;
    Acompanhamento acompanhamento_;
    teste::InteracaoDeTeste interacao_;
    teste::PastaTemporaria pasta_;
};
std::string Reassinador::assinado_;

using F = PassosRoteirizados::Falha;
using D = TResultadoNota::Desfecho;

TEST_F(Reassinador, OnlyMarkedRowsInListOrderWrittenOnceThenCommitted) {
    const auto resumo = Rodar(Linhas({{5, "N"}, {3, "S"}, {9, "S"}}), true, 1);
    EXPECT_EQ(fabrica_.filiaisCriadas, std::vector<int>{7});
    EXPECT_EQ(fabrica_.chamadas,
              (std::vector<std::string>{"iniciar", "carregar 3", "gerar 3", "assinar 3",
                                        "carregar 9", "gerar 9", "assinar 9", "grupo 3",
                                        "gravada 3 chave3>nova3 digest3", "grupo 9",
                                        "gravada 9 chave9>nova9 digest9", "terminar"}));
    EXPECT_EQ(acompanhamento_.vistos, (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_TRUE(resumo.TodasReassinadas());
    EXPECT_EQ(resumo.Contar(D::Reassinada), 2);
    EXPECT_EQ(resumo.Notas[0].Chave, "nova3");
    EXPECT_EQ(resumo.Notas[0].ChaveAnterior, "chave3");
    EXPECT_EQ(resumo.Notas[0].Digest, "digest3");
    EXPECT_TRUE(interacao_->registros.empty());
}

// Whatever is wrong with one document's data is that document's failure:
// it is reported with its reason, nothing of it is written, and the run goes
// on with the next one, on one or two signing threads.
TEST_F(Reassinador, EachDocumentsOwnFaultIsReportedAndTheRunGoesOn) {
    const std::vector<std::pair<F, std::string>> casos = {
        {F::SemChave, "nova chave de acesso não obtida: Falha no componente"},
        {F::Geracao, "CFOP não informado; NCM inválido"},
        {F::Assinatura, "assinatura: Certificado inválido"},
        {F::Schema, "schema: "},
        {F::CargaLanca, "produto 77 não encontrado"},
        {F::GeracaoLanca, "item sem linha"},
        {F::QrLanca, "chave de tamanho errado"},
        {F::TarefaLanca, "assinatura: QR Code recusado"},
        {F::Alterada, kMotivoAlterada},
        {F::AlteradaNaGravacao, kMotivoAlterada},
    };
    for (unsigned threads : {1U, 2U}) {
        SCOPED_TRACE(threads);
        fabrica_.chamadas.clear();
        fabrica_.falhas.clear();
        // Every other document fails, the last one is good.
        for (std::size_t i = 0; i < casos.size(); ++i)
            fabrica_.falhas[static_cast<int>(2 * i + 1)] = casos[i].first;
        const int n = static_cast<int>(2 * casos.size() + 1);
        const auto resumo = Rodar(Sequencia(n), false, threads);
        EXPECT_FALSE(resumo.Interrompida);
        ASSERT_EQ(resumo.Notas.size(), static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < casos.size(); ++i) {
            const auto& nota = resumo.Notas[2 * i];
            SCOPED_TRACE(nota.NotaFiscalId);
            EXPECT_EQ(nota.NotaFiscalId, static_cast<int>(2 * i + 1));
            EXPECT_EQ(nota.Resultado, D::NaoReassinada);
            EXPECT_EQ(nota.Motivo.rfind(casos[i].second, 0), 0u) << nota.Motivo;
            EXPECT_EQ(nota.Chave, nota.ChaveAnterior);
            EXPECT_EQ(resumo.Notas[2 * i + 1].Resultado, D::Reassinada);
            for (const auto& c : fabrica_.chamadas)
                EXPECT_NE(c.rfind("gravada " + std::to_string(nota.NotaFiscalId) + " ", 0), 0u);
        }
        EXPECT_EQ(resumo.Notas.back().Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Contar(D::Reassinada), static_cast<int>(casos.size()) + 1);
    }
    fabrica_.falhas = {{1, F::SemNota}};
    const auto resumo = Rodar(Sequencia(2), false);
    EXPECT_EQ(resumo.Notas[0].Resultado, D::NaoEncontrada);
    const std::string texto = resumo.Texto();
    EXPECT_EQ(texto.rfind("Reassinadas: 1\r\nNão reassinadas: 1\r\n", 0), 0u) << texto;
}

// What is not one document's fault ends the run at that document: the
// earlier ones are written, the later ones are named "não processada".
TEST_F(Reassinador, ADatabaseOrWriteErrorEndsTheRunAndNamesWhatWasNotTried) {
    struct Caso {
        F falha;
        TLimitesGravacao limites;
        const char* motivo;
    };
    const Caso casos[] = {
        {F::BancoNaCarga, {}, "Lost connection"},
        {F::Gravacao, {}, "Duplicate entry"},
        {F::Gravacao, {50, 1U << 20, false}, "Duplicate entry"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        fabrica_.chamadas.clear();
        fabrica_.falhas = {{3, c.falha}};
        fabrica_.limites = c.limites;
        const auto resumo = Rodar(Sequencia(6), false);
        EXPECT_TRUE(resumo.Interrompida);
        ASSERT_EQ(resumo.Notas.size(), 6u);
        EXPECT_EQ(resumo.Notas[0].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[1].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[2].Resultado, D::Interrompida);
        EXPECT_EQ(resumo.Notas[2].Motivo.rfind(c.motivo, 0), 0u) << resumo.Notas[2].Motivo;
        EXPECT_EQ(resumo.Notas[2].Chave, "chave3");
        for (std::size_t i = 3; i < 6; ++i) {
            EXPECT_EQ(resumo.Notas[i].Resultado, D::NaoProcessada);
            EXPECT_EQ(resumo.Notas[i].Chave, "chave" + std::to_string(i + 1));
        }
        EXPECT_EQ(resumo.Contar(D::NaoProcessada), 3);
        EXPECT_NE(resumo.Texto().find("Não processadas: 3"), std::string::npos);
        const auto& ch = fabrica_.chamadas;
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravada 1 chave1>nova1 digest1"), 1);
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravada 2 chave2>nova2 digest2"), 1);
        for (const auto& e : ch) EXPECT_EQ(e.find("gravada 4"), std::string::npos);
        EXPECT_EQ(ch.back(), "terminar");
    }
}

// A failed group is written again as groups of one by the same write; the
// tables without transactions get groups of one from the start; a group
// keeps under the byte limit.
TEST_F(Reassinador, GroupsFollowTheLimitsAndAFailedGroupIsWrittenAgainOneByOne) {
    fabrica_.falhas = {{2, F::Geracao}};
    fabrica_.limites = {TReassinador::kBloco, 1U << 20, true};
    const int n = static_cast<int>(TReassinador::kBloco) + 2;
    auto resumo = Rodar(Sequencia(n), false);
    auto grupos = Escritas();
    // The first document goes alone, then whole groups.
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0], "grupo 1");
    std::string segundo = "grupo 3";
    for (int id = 4; id <= n; ++id) segundo += "," + std::to_string(id);
    EXPECT_EQ(grupos[1], segundo);
    EXPECT_EQ(resumo.Contar(D::Reassinada), n - 1);

    fabrica_.chamadas.clear();
    fabrica_.falhas.clear();
    fabrica_.limites = {50, 1U << 20, false};
    resumo = Rodar(Sequencia(3), false);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2", "grupo 3"}));

    // Two signed documents fill the byte limit.
    fabrica_.chamadas.clear();
    fabrica_.limites = {50, 2 * assinado_.size(), true};
    resumo = Rodar(Sequencia(5), false);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2,3", "grupo 4,5"}));
    EXPECT_TRUE(resumo.TodasReassinadas());
}

TEST_F(Reassinador, ARefusedStartOrCertificateProcessesNothingAndNamesEveryCandidate) {
    fabrica_.recusaInicio = "A filial 7 já está sendo reassinada por outra execução";
    auto resumo = Rodar(Linhas({{1, "S"}, {2, "S"}}), false);
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_EQ(resumo.Erro, *fabrica_.recusaInicio);
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 2);
    EXPECT_EQ(fabrica_.chamadas, std::vector<std::string>{"iniciar"});

    fabrica_.recusaInicio.reset();
    fabrica_.chamadas.clear();
    fabrica_.filiaisCriadas.clear();
    fabrica_.problema = "A data de validade do certificado digital informado está vencida.";
    resumo = Rodar(Linhas({{1, "S"}}), false);
    EXPECT_TRUE(resumo.CertificadoRecusado);
    EXPECT_TRUE(fabrica_.filiaisCriadas.empty());
    ASSERT_EQ(resumo.Notas.size(), 1u);
    EXPECT_EQ(resumo.Notas[0].Resultado, D::NaoProcessada);
    ASSERT_EQ(interacao_->registros.size(), 1u);
    EXPECT_EQ(interacao_->registros[0].titulo, "Alerta");
    EXPECT_EQ(interacao_->registros[0].icone, Icone::Alerta);
    EXPECT_EQ(interacao_->registros[0].texto, *fabrica_.problema);
}

// A stop request (a signal) ends the run after the document at hand: the
// held writes go out, the rest is "não processada".
TEST_F(Reassinador, AStopRequestWritesWhatIsHeldAndNamesTheRest) {
    acompanhamento_.pararEm = 3;
    const auto resumo = Rodar(Sequencia(6), false);
    EXPECT_TRUE(resumo.Interrompida);
    ASSERT_EQ(resumo.Notas.size(), 6u);
    EXPECT_EQ(resumo.Contar(D::Reassinada), 3);
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 3);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2,3"}));
}

// The run log: one JSON line per run with every document, read back.
TEST_F(Reassinador, TheRunLogHasOneLinePerRunWithEveryDocument) {
    fabrica_.falhas = {{2, F::Geracao}};
    fabrica_.avisos = {"pasta \"C:\\NFCe\" não encontrada"};
    Rodar(Sequencia(3), false);
    Rodar(Sequencia(1), false);
    std::ifstream in(pasta_.Caminho() / "reassinar.log");
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    ASSERT_EQ(linhas.size(), 2u);
    const std::string& l = linhas[0];
    for (const char* parte :
         {"\"filial\":7", "\"usuario\":\"", "\"reassinadas\":2",
          "\"avisos\":[\"pasta \\\"C:\\\\NFCe\\\" não encontrada\"]",
          "{\"id\":1,\"chave_antes\":\"chave1\",\"chave_depois\":\"nova1\",\"digest_antes\":"
          "\"antes1\",\"digest_depois\":\"digest1\",\"desfecho\":\"reassinada\",\"motivo\":\"\"}",
          "{\"id\":2,\"chave_antes\":\"chave2\",\"chave_depois\":\"chave2\",\"digest_antes\":"
          "\"antes2\",\"digest_depois\":\"antes2\",\"desfecho\":\"não reassinada\",\"motivo\":"
          "\"CFOP não informado; NCM inválido\"}"})
        EXPECT_NE(l.find(parte), std::string::npos) << parte << "\n" << l;
    EXPECT_EQ(l.find(assinado_.substr(0, 40)), std::string::npos);
}

}  // namespace
}  // namespace zel
