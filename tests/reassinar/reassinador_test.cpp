/*
 * Drives TReassinador through scripted steps instead of the database. The scripted factory records
 * each call as a string ("iniciar", "carregar N", "gerar N", "assinar N", "grupo ids", "gravada
 * ...", "enviar ...", "terminar") and fails chosen documents in chosen ways. Tests check the order
 * of calls, the summary, its text and the JSON run log. In the runs shown, the steps are taken for
 * branch 7 and started, each document is loaded, generated and signed, written in groups under the
 * configured limits, sent when asked, and "terminar" closes the run. The stop request lives on the
 * class, so TearDown clears it, and the signed XML is made once for the whole suite.
 */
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
#include "support/interacao_roteirizada.h"
#include "support/passos_roteirizados.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

// Progress sink that records "i/n" for each document reached and asks for a stop when i equals
// pararEm. Indices start at 1, so the default 0 never stops a run.
class Acompanhamento : public IAcompanhamentoReassinatura {
  public:
    void Documento(int i, int n) override {
        vistos.push_back(std::to_string(i) + "/" + std::to_string(n));
        if (pararEm == i) TReassinador::PedirParada();
    }
    std::vector<std::string> vistos;
    int pararEm = 0;
};

class ReassinadorTest : public ::testing::Test {
  protected:
    // Signs once for the suite and keeps the result in the static assinado_, which every test's
    // script hands out as the signed document.
    static void SetUpTestSuite() {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        assinado_ = CriarNFeUtilComponente()
                        ->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno))
                        .xml;
    }
    // By default each test's script generates the ten-item document and returns the stored
    // signature.
    void SetUp() override {
        roteiro_.gerado = teste::NfceDezItens();
        roteiro_.assinado = assinado_;
    }
    // The stop flag belongs to the class, not to a run, so without this reset a test that stopped
    // would stop the next test at once.
    void TearDown() override { TReassinador::PedirParada(false); }

    // Builds candidates whose key is "chave" plus the id, with the given mark; {3, "S"} gives id
    // 3, "chave3", marked.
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
    // Ids 1 to n, none marked.
    static std::vector<TCandidato> Sequencia(int n) {
        std::vector<TCandidato> r;
        for (int id = 1; id <= n; ++id) r.push_back(Linhas({{id, "N"}})[0]);
        return r;
    }
    // Every run is for branch 7, writes its log into the temporary folder, and signs on two
    // threads by default.
    TResumoReassinatura Rodar(const std::vector<TCandidato>& linhas, bool somenteMarcados,
                              unsigned threads = 2, bool enviar = false) {
        int validadores = 0;
        TReassinador::Opcoes o;
        // Counts the validators the run asks for; the check after the run allows at most one,
        // however many threads sign.
        o.CriarValidador = [&] {
            ++validadores;
            return std::make_unique<TValidadorXsd>(TValidadorXsd::ArquivoPadrao());
        };
        o.ArquivoLog = pasta_.Caminho() / "reassinar.log";
        o.Threads = threads;
        o.Enviar = enviar;
        TReassinador r(fabrica_, o);
        auto resumo = r.Reassinar(linhas, somenteMarcados, 7, &acompanhamento_);
        EXPECT_LE(validadores, 1);
        return resumo;
    }
    // Keeps only the group-write calls, such as "grupo 2,3" for documents 2 and 3 written
    // together.
    std::vector<std::string> Escritas() const {
        std::vector<std::string> r;
        for (const auto& c : roteiro_.chamadas)
            if (c.rfind("grupo ", 0) == 0) r.push_back(c);
        return r;
    }

    static std::string assinado_;
    teste::FabricaRoteirizada fabrica_;
    // A reference into the factory's script, so changing roteiro_ changes what the next run's
    // steps do.
    teste::RoteiroPassos& roteiro_ = fabrica_.roteiro;
    Acompanhamento acompanhamento_;
    teste::InteracaoDeTeste interacao_;
    teste::PastaTemporaria pasta_;
};
std::string ReassinadorTest::assinado_;

using F = teste::RoteiroPassos::Falha;
using D = TResultadoNota::Desfecho;

TEST_F(ReassinadorTest, OnlyMarkedRowsInListOrderWrittenOnceThenCommitted) {
    // Rows 3 and 9 are marked, somenteMarcados is true, and one thread signs, so 5 is never
    // loaded.
    const auto resumo = Rodar(Linhas({{5, "N"}, {3, "S"}, {9, "S"}}), true, 1);
    EXPECT_EQ(fabrica_.filiaisCriadas, std::vector<int>{7});
    // All steps of both documents finish before any write. Then 3 is written alone and 9 in the
    // next group, each confirmed by "gravada old>new digest" before "terminar".
    EXPECT_EQ(roteiro_.chamadas,
              (std::vector<std::string>{"iniciar", "carregar 3", "gerar 3", "assinar 3",
                                        "carregar 9", "gerar 9", "assinar 9", "grupo 3",
                                        "gravada 3 chave3>nova3 digest3", "grupo 9",
                                        "gravada 9 chave9>nova9 digest9", "terminar"}));
    // Progress counts only the marked rows, so n is 2, not 3.
    EXPECT_EQ(acompanhamento_.vistos, (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_TRUE(resumo.TodasReassinadas());
    EXPECT_EQ(resumo.Contar(D::Reassinada), 2);
    // The summary holds the new key, the key before and the digest of the written signature.
    EXPECT_EQ(resumo.Notas[0].Chave, "nova3");
    EXPECT_EQ(resumo.Notas[0].ChaveAnterior, "chave3");
    EXPECT_EQ(resumo.Notas[0].Digest, "digest3");
    // A clean run shows no message to the user.
    EXPECT_TRUE(interacao_->registros.empty());
}

// Whatever is wrong with one document's data is that document's failure:
// it is reported with its reason, nothing of it is written, and the run goes
// on with the next one, on one or two signing threads.
TEST_F(ReassinadorTest, EachDocumentsOwnFaultIsReportedAndTheRunGoesOn) {
    // Each failure kind paired with the start of the motive it must produce.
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
        roteiro_.chamadas.clear();
        roteiro_.falhas.clear();
        // Every other document fails, the last one is good.
        for (std::size_t i = 0; i < casos.size(); ++i)
            roteiro_.falhas[static_cast<int>(2 * i + 1)] = casos[i].first;
        const int n = static_cast<int>(2 * casos.size() + 1);
        const auto resumo = Rodar(Sequencia(n), false, threads);
        EXPECT_FALSE(resumo.Interrompida);
        ASSERT_EQ(resumo.Notas.size(), static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < casos.size(); ++i) {
            // Notes follow list order, so position 2i holds id 2i+1, the failing one.
            const auto& nota = resumo.Notas[2 * i];
            SCOPED_TRACE(nota.NotaFiscalId);
            EXPECT_EQ(nota.NotaFiscalId, static_cast<int>(2 * i + 1));
            EXPECT_EQ(nota.Resultado, D::NaoReassinada);
            // Only the start of the motive is fixed, and detail may follow, as the schema message
            // does after "schema: ".
            EXPECT_EQ(nota.Motivo.rfind(casos[i].second, 0), 0u) << nota.Motivo;
            // A failed document keeps its old key.
            EXPECT_EQ(nota.Chave, nota.ChaveAnterior);
            EXPECT_EQ(resumo.Notas[2 * i + 1].Resultado, D::Reassinada);
            // No write was confirmed for the failed document.
            for (const auto& c : roteiro_.chamadas)
                EXPECT_NE(c.rfind("gravada " + std::to_string(nota.NotaFiscalId) + " ", 0), 0u);
        }
        EXPECT_EQ(resumo.Notas.back().Resultado, D::Reassinada);
        // Ten good even ids plus the last one make 11.
        EXPECT_EQ(resumo.Contar(D::Reassinada), static_cast<int>(casos.size()) + 1);
    }
    // A note that cannot be found gets its own outcome, NaoEncontrada.
    roteiro_.falhas = {{1, F::SemNota}};
    const auto resumo = Rodar(Sequencia(2), false);
    EXPECT_EQ(resumo.Notas[0].Resultado, D::NaoEncontrada);
    const std::string texto = resumo.Texto();
    // The text counts the missing note among those not re-signed, giving 1 and 1.
    EXPECT_EQ(texto.rfind("Reassinadas: 1\r\nNão reassinadas: 1\r\n", 0), 0u) << texto;
}

// What is not one document's fault ends the run at that document: the
// earlier ones are written, the later ones are named "não processada".
TEST_F(ReassinadorTest, ADatabaseOrWriteErrorEndsTheRunAndNamesWhatWasNotTried) {
    // Failure kind, write limits as group size, byte limit and whether the tables take
    // transactions, and the start of the motive.
    struct Caso {
        F falha;
        TLimitesGravacao limites;
        const char* motivo;
    };
    // The third case repeats the write failure with groups of one, on tables without transactions.
    const Caso casos[] = {
        {F::BancoNaCarga, {}, "Lost connection"},
        {F::Gravacao, {}, "Duplicate entry"},
        {F::Gravacao, {50, 1U << 20, false}, "Duplicate entry"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        roteiro_.chamadas.clear();
        // Document 3 of 6 fails.
        roteiro_.falhas = {{3, c.falha}};
        roteiro_.limites = c.limites;
        const auto resumo = Rodar(Sequencia(6), false);
        EXPECT_TRUE(resumo.Interrompida);
        ASSERT_EQ(resumo.Notas.size(), 6u);
        EXPECT_EQ(resumo.Notas[0].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[1].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[2].Resultado, D::Interrompida);
        EXPECT_EQ(resumo.Notas[2].Motivo.rfind(c.motivo, 0), 0u) << resumo.Notas[2].Motivo;
        // The interrupted document keeps its old key, and so do the later ones.
        EXPECT_EQ(resumo.Notas[2].Chave, "chave3");
        for (std::size_t i = 3; i < 6; ++i) {
            EXPECT_EQ(resumo.Notas[i].Resultado, D::NaoProcessada);
            EXPECT_EQ(resumo.Notas[i].Chave, "chave" + std::to_string(i + 1));
        }
        EXPECT_EQ(resumo.Contar(D::NaoProcessada), 3);
        EXPECT_NE(resumo.Texto().find("Não processadas: 3"), std::string::npos);
        const auto& ch = roteiro_.chamadas;
        // Each document written before the failure is confirmed exactly once.
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravada 1 chave1>nova1 digest1"), 1);
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravada 2 chave2>nova2 digest2"), 1);
        // Nothing after the failing document is written.
        for (const auto& e : ch) EXPECT_EQ(e.find("gravada 4"), std::string::npos);
        // The steps are still ended after the error.
        EXPECT_EQ(ch.back(), "terminar");
    }
}

// A failed group is written again as groups of one by the same write; the
// tables without transactions get groups of one from the start; a group
// keeps under the byte limit.
TEST_F(ReassinadorTest, GroupsFollowTheLimitsAndAFailedGroupIsWrittenAgainOneByOne) {
    roteiro_.falhas = {{2, F::Geracao}};
    // Group size kBloco, a byte limit no test document reaches, and tables with transactions.
    roteiro_.limites = {TReassinador::kBloco, 1U << 20, true};
    // Two more than the group size: document 1 goes alone and document 2 fails, which leaves
    // exactly kBloco documents for one full group.
    const int n = static_cast<int>(TReassinador::kBloco) + 2;
    auto resumo = Rodar(Sequencia(n), false);
    auto grupos = Escritas();
    // The first document goes alone, then whole groups.
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0], "grupo 1");
    std::string segundo = "grupo 3";
    for (int id = 4; id <= n; ++id) segundo += "," + std::to_string(id);
    EXPECT_EQ(grupos[1], segundo);
    // Every document but 2 is re-signed.
    EXPECT_EQ(resumo.Contar(D::Reassinada), n - 1);

    roteiro_.chamadas.clear();
    roteiro_.falhas.clear();
    // Without transactions, every document is its own group.
    roteiro_.limites = {50, 1U << 20, false};
    resumo = Rodar(Sequencia(3), false);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2", "grupo 3"}));

    // Two signed documents fill the byte limit.
    roteiro_.chamadas.clear();
    // The byte limit equals two signed documents, so after the first alone they go in pairs: 5
    // documents give 1, then 2+3, then 4+5.
    roteiro_.limites = {50, 2 * assinado_.size(), true};
    resumo = Rodar(Sequencia(5), false);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2,3", "grupo 4,5"}));
    EXPECT_TRUE(resumo.TodasReassinadas());
}

TEST_F(ReassinadorTest, ARefusedStartOrCertificateProcessesNothingAndNamesEveryCandidate) {
    // The scripted start refuses with this message.
    roteiro_.recusaInicio = "A filial 7 já está sendo reassinada por outra execução";
    auto resumo = Rodar(Linhas({{1, "S"}, {2, "S"}}), false);
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_EQ(resumo.Erro, *roteiro_.recusaInicio);
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 2);
    // Nothing is called after the refused start, not even "terminar".
    EXPECT_EQ(roteiro_.chamadas, std::vector<std::string>{"iniciar"});

    roteiro_.recusaInicio.reset();
    roteiro_.chamadas.clear();
    fabrica_.filiaisCriadas.clear();
    // The factory reports a certificate problem before creating any steps.
    fabrica_.problema = "A data de validade do certificado digital informado está vencida.";
    resumo = Rodar(Linhas({{1, "S"}}), false);
    EXPECT_TRUE(resumo.CertificadoRecusado);
    // No steps were created for any branch, and the only note stays not processed.
    EXPECT_TRUE(fabrica_.filiaisCriadas.empty());
    ASSERT_EQ(resumo.Notas.size(), 1u);
    EXPECT_EQ(resumo.Notas[0].Resultado, D::NaoProcessada);
    // The problem is shown once, as an alert carrying its own text.
    ASSERT_EQ(interacao_->registros.size(), 1u);
    EXPECT_EQ(interacao_->registros[0].titulo, "Alerta");
    EXPECT_EQ(interacao_->registros[0].icone, Icone::Alerta);
    EXPECT_EQ(interacao_->registros[0].texto, *fabrica_.problema);
}

// A stop request (a signal) ends the run after the document at hand: the
// held writes go out, the rest is "não processada".
TEST_F(ReassinadorTest, AStopRequestWritesWhatIsHeldAndNamesTheRest) {
    // The stop is asked while document 3 is reported, with two signing threads.
    acompanhamento_.pararEm = 3;
    const auto resumo = Rodar(Sequencia(6), false);
    EXPECT_TRUE(resumo.Interrompida);
    ASSERT_EQ(resumo.Notas.size(), 6u);
    // Documents 1 to 3 are written, and 4 to 6 are named not processed.
    EXPECT_EQ(resumo.Contar(D::Reassinada), 3);
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 3);
    // The held groups are written: 1 alone, then 2 and 3 together.
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2,3"}));
}

// The run log: one JSON line per run with every document, read back.
TEST_F(ReassinadorTest, TheRunLogHasOneLinePerRunWithEveryDocument) {
    // Document 2 fails at generation. The warning holds quotes and a backslash to check the JSON
    // escaping.
    roteiro_.falhas = {{2, F::Geracao}};
    roteiro_.avisos = {"pasta \"C:\\NFCe\" não encontrada"};
    Rodar(Sequencia(3), false);
    // The second run appends, so two runs give two lines.
    Rodar(Sequencia(1), false);
    std::ifstream in(pasta_.Caminho() / "reassinar.log");
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    ASSERT_EQ(linhas.size(), 2u);
    const std::string& l = linhas[0];
    // The warning's quotes become \" and its backslash \\. A failed document logs its old key and
    // old digest as its after values.
    for (const char* parte :
         {"\"filial\":7", "\"usuario\":\"", "\"reassinadas\":2",
          "\"avisos\":[\"pasta \\\"C:\\\\NFCe\\\" não encontrada\"]",
          "{\"id\":1,\"chave_antes\":\"chave1\",\"chave_depois\":\"nova1\",\"digest_antes\":"
          "\"antes1\",\"digest_depois\":\"digest1\",\"desfecho\":\"reassinada\",\"motivo\":\"\"}",
          "{\"id\":2,\"chave_antes\":\"chave2\",\"chave_depois\":\"chave2\",\"digest_antes\":"
          "\"antes2\",\"digest_depois\":\"antes2\",\"desfecho\":\"não reassinada\",\"motivo\":"
          "\"CFOP não informado; NCM inválido\"}"})
        EXPECT_NE(l.find(parte), std::string::npos) << parte << "\n" << l;
    // The signed XML itself is never logged.
    EXPECT_EQ(l.find(assinado_.substr(0, 40)), std::string::npos);
}

// Sending after re-signing: each document is sent right after its write
// committed, and what the authority answered is that document's, in the
// summary, its text and the run log.
TEST_F(ReassinadorTest, EachCommittedDocumentIsSentAndItsAnswerReported) {
    using E = TEnvioNota::Desfecho;
    // Document 3 fails at generation and document 2's send gets a rejection; the other sends get
    // the script's authorized answer.
    roteiro_.falhas = {{3, F::Geracao}};
    roteiro_.envios = {
        {2, {E::Rejeitada, 539, "Rejeição: Duplicidade de NF-e, com diferença na Chave", ""}}};
    const auto resumo = Rodar(Sequencia(4), false, 1, true);
    // Whether sending is possible is asked before "iniciar". Document 3 stops after "gerar 3" and
    // is never signed. Inside group 2,4, each "gravada" is followed by that document's "enviar"
    // with its new key.
    EXPECT_EQ(roteiro_.chamadas, (std::vector<std::string>{"problema envio",
                                                           "iniciar",
                                                           "carregar 1",
                                                           "gerar 1",
                                                           "assinar 1",
                                                           "carregar 2",
                                                           "gerar 2",
                                                           "assinar 2",
                                                           "carregar 3",
                                                           "gerar 3",
                                                           "carregar 4",
                                                           "gerar 4",
                                                           "assinar 4",
                                                           "grupo 1",
                                                           "gravada 1 chave1>nova1 digest1",
                                                           "enviar 1 nova1",
                                                           "grupo 2,4",
                                                           "gravada 2 chave2>nova2 digest2",
                                                           "enviar 2 nova2",
                                                           "gravada 4 chave4>nova4 digest4",
                                                           "enviar 4 nova4",
                                                           "terminar"}));
    EXPECT_TRUE(resumo.Enviou);
    ASSERT_EQ(resumo.Notas.size(), 4u);
    struct Esperado {
        std::optional<E> envio;
        const char* descricao;
    };
    // Authorized answers are described by their protocol, rejections by code and motive.
    const Esperado esperados[] = {
        {E::Autorizada, "protocolo 135260000000001"},
        {E::Rejeitada, "539 - Rejeição: Duplicidade de NF-e, com diferença na Chave"},
        {std::nullopt, ""},  // not re-signed: nothing to send
        {E::Autorizada, "protocolo 135260000000004"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& n = resumo.Notas[i];
        ASSERT_EQ(n.Envio.has_value(), esperados[i].envio.has_value());
        if (!n.Envio) continue;
        EXPECT_EQ(n.Resultado, D::Reassinada);
        EXPECT_EQ(n.Envio->Resultado, *esperados[i].envio);
        EXPECT_EQ(DescreverEnvio(*n.Envio), esperados[i].descricao);
    }
    // Two authorized (1 and 4) and one rejected (2).
    EXPECT_EQ(resumo.Contar(E::Autorizada), 2);
    EXPECT_EQ(resumo.Contar(E::Rejeitada), 1);
    // "Não enviadas: 0" shows that document 3, never re-signed, is not counted among those not
    // sent.
    const std::string texto = resumo.Texto();
    for (const char* parte :
         {"Reassinadas: 3\r\nNão reassinadas: 1\r\n", "Autorizadas pela SEFAZ: 2\r\n",
          "Rejeitadas pela SEFAZ: 1\r\n", "Não enviadas: 0",
          "nova1: reassinada, autorizada - protocolo 135260000000001",
          "nova2: reassinada, rejeitada - 539 - Rejeição: Duplicidade",
          "chave3: não reassinada - CFOP não informado"})
        EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;

    std::ifstream in(pasta_.Caminho() / "reassinar.log");
    std::string linha;
    std::getline(in, linha);
    // The authorized answer is logged with its code, motive and protocol.
    for (const char* parte :
         {"\"envio_sefaz\":true",
          "\"desfecho\":\"reassinada\",\"motivo\":\"\",\"envio\":{\"desfecho\":\"autorizada\","
          "\"codigo\":100,\"motivo\":\"Autorizado o uso da "
          "NF-e\",\"protocolo\":\"135260000000001\"}",
          "\"envio\":{\"desfecho\":\"rejeitada\",\"codigo\":539,"})
        EXPECT_NE(linha.find(parte), std::string::npos) << parte << "\n" << linha;
    // The document not re-signed carries no answer.
    EXPECT_NE(linha.find("\"motivo\":\"CFOP não informado; NCM inválido\"},{\"id\":4,"),
              std::string::npos)
        << linha;
}

// A document that got no answer, or whose answer could not be stored, stops
// the sending: the later documents are still written, not sent, and stay
// for the suite's service. So does a stop request.
TEST_F(ReassinadorTest, AFailedSendSuspendsTheSendingOfTheRest) {
    using E = TEnvioNota::Desfecho;
    struct Caso {
        const char* nome;
        std::map<int, TEnvioNota> envios;
        std::vector<int> lanca;
        E falha;
        const char* descricao;
    };
    // In the first case document 2's send gets no connection. In the second, storing document 2's
    // answer throws, and the send's outcome becomes Erro.
    const Caso casos[] = {
        {"sem conexão",
         {{2, {E::NaoEnviada, 5004, "Sem conexão com o WS (127.0.0.1:9)", ""}}},
         {},
         E::NaoEnviada,
         "5004 - Sem conexão com o WS (127.0.0.1:9)"},
        {"retorno não gravado", {}, {2}, E::Erro, "Lost connection (retorno)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        roteiro_.chamadas.clear();
        roteiro_.envios = c.envios;
        roteiro_.envioLanca = c.lanca;
        const auto resumo = Rodar(Sequencia(4), false, 2, true);
        EXPECT_TRUE(resumo.TodasReassinadas());
        ASSERT_EQ(resumo.Notas.size(), 4u);
        // Document 1 was sent before the failure.
        EXPECT_EQ(resumo.Notas[0].Envio->Resultado, E::Autorizada);
        EXPECT_EQ(resumo.Notas[1].Envio->Resultado, c.falha);
        EXPECT_EQ(DescreverEnvio(*resumo.Notas[1].Envio), c.descricao);
        for (std::size_t i : {2u, 3u}) {
            EXPECT_EQ(resumo.Notas[i].Resultado, D::Reassinada);
            EXPECT_EQ(resumo.Notas[i].Envio->Resultado, E::NaoEnviada);
            // The later documents name the document whose send failed and why.
            EXPECT_EQ(resumo.Notas[i].Envio->Motivo,
                      "envio suspenso (falha no envio de nova2: " + std::string(c.descricao) + ")");
        }
        const auto& ch = roteiro_.chamadas;
        // Only documents 1 and 2 reached the send.
        EXPECT_EQ(std::count_if(ch.begin(), ch.end(),
                                [](const std::string& e) { return e.rfind("enviar ", 0) == 0; }),
                  2);
        // Document 4 is still written, once.
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravada 4 chave4>nova4 digest4"), 1);
        // Document 2 plus the two suspended documents make 3 in both cases, so an Erro answer also
        // counts as not sent.
        EXPECT_NE(resumo.Texto().find("Não enviadas: 3"), std::string::npos) << resumo.Texto();
    }

    // A stop request: what is held is written, and not sent.
    roteiro_.chamadas.clear();
    roteiro_.envios.clear();
    roteiro_.envioLanca.clear();
    // With sending on, a stop at document 3 still writes the held groups.
    acompanhamento_.pararEm = 3;
    const auto resumo = Rodar(Sequencia(6), false, 2, true);
    EXPECT_EQ(Escritas(), (std::vector<std::string>{"grupo 1", "grupo 2,3"}));
    for (std::size_t i : {0u, 1u, 2u}) {
        EXPECT_EQ(resumo.Notas[i].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[i].Envio->Motivo,
                  "envio suspenso (reassinatura interrompida a pedido)");
    }
    // No send happens in this run, not even for document 1.
    for (const auto& c : roteiro_.chamadas) EXPECT_NE(c.rfind("enviar ", 0), 0u) << c;
}

// Steps that cannot reach the authority stop a run that sends before the
// branch is taken; a run that does not send never asks.
TEST_F(ReassinadorTest, ARunThatCannotSendStopsBeforeAnyDocument) {
    // The scripted steps report that sending cannot happen.
    roteiro_.problemaEnvio = "Envio à SEFAZ pedido, mas a transmissão está desligada";
    auto resumo = Rodar(Sequencia(2), false, 2, true);
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_FALSE(resumo.Enviou);
    EXPECT_EQ(resumo.Erro, *roteiro_.problemaEnvio);
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 2);
    // The run asks only that question and never starts.
    EXPECT_EQ(roteiro_.chamadas, std::vector<std::string>{"problema envio"});

    roteiro_.chamadas.clear();
    // The same steps without sending, on the default two threads.
    resumo = Rodar(Sequencia(1), false);
    EXPECT_TRUE(resumo.TodasReassinadas());
    EXPECT_FALSE(resumo.Notas[0].Envio.has_value());
    // A run that does not send never asks whether it can.
    EXPECT_EQ(std::count(roteiro_.chamadas.begin(), roteiro_.chamadas.end(), "problema envio"), 0);
    // Without sending, the text carries no send counts.
    EXPECT_EQ(resumo.Texto(), "Reassinadas: 1\r\nNão reassinadas: 0");
}

}  // namespace
}  // namespace zel
