#include "reassinar/reassinador.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "reassinar/validador_xsd.h"
#include "support/scripted_interaction.h"

namespace zel {
namespace {

// Steps that follow a script per document and record every call, so the
// run's own rules (which rows, which writes, in which order, when it goes
// on and when it stops) can be read back. The signature is real.
class PassosRoteirizados : public IPassosNota {
  public:
    enum class Falha { Nenhuma, SemNota, SemChave, Geracao, Assinatura, Schema, Erro, Lanca };
    PassosRoteirizados(std::vector<std::string>& registro) : chamadas(registro) {}
    std::map<int, Falha> falhas;
    std::vector<std::string>& chamadas;  // outlives the run that owns these steps
    std::string assinado;

    TNotaCarregada Carregar(int id, int filial) override {
        atual_ = id;
        chamadas.push_back("carregar " + std::to_string(id) + "/" + std::to_string(filial));
        switch (FalhaAtual()) {
            case Falha::SemNota:
                return {TNotaCarregada::Situacao::NaoEncontrada, "", ""};
            case Falha::SemChave:
                return {TNotaCarregada::Situacao::SemNovaChave, "", "Falha no componente"};
            default:
                return {TNotaCarregada::Situacao::Carregada, "", ""};
        }
    }
    TXmlGerado Gerar() override {
        chamadas.push_back("gerar " + std::to_string(atual_));
        if (FalhaAtual() == Falha::Geracao) return {"", {"CFOP não informado", "NCM inválido"}};
        return {teste::NfceDezItens(), {}};
    }
    TXmlAssinado Assinar(const std::string& xml) override {
        chamadas.push_back("assinar " + std::to_string(atual_));
        if (FalhaAtual() == Falha::Assinatura) return {false, xml, "Certificado inválido"};
        if (FalhaAtual() == Falha::Schema)
            return {true, teste::Trocar(assinado, "<serie>1</serie>", ""), ""};
        return {true, assinado, ""};
    }
    void GravarAssinada(int id, int, const std::string& digest, const std::string&) override {
        chamadas.push_back("gravar " + std::to_string(id) + (digest.empty() ? " sem digest" : ""));
        if (FalhaDe(id) == Falha::Erro) throw std::runtime_error("Duplicate entry");
    }
    void LimparRecusa(int id, int) override { chamadas.push_back("limpar " + std::to_string(id)); }
    // With `separada` the signature is a task that runs on the run's second
    // thread (it touches nothing shared); Falha::Lanca makes it raise.
    bool separada = false;
    std::function<TXmlAssinado()> AssinaturaSeparada(const std::string& xml) override {
        if (!separada) return IPassosNota::AssinaturaSeparada(xml);
        chamadas.push_back("assinar " + std::to_string(atual_));
        return [lanca = FalhaAtual() == Falha::Lanca, assinado = assinado]() -> TXmlAssinado {
            if (lanca) throw std::runtime_error("QR Code recusado");
            return {true, assinado, ""};
        };
    }
    // With `grupos` a group is written whole, or raises (nothing written)
    // when one of its documents fails.
    bool grupos = false;
    bool GravarGrupo(const std::vector<TNotaPronta>& notas) override {
        if (!grupos) return false;
        std::string ids;
        for (const auto& n : notas)
            ids += (ids.empty() ? "" : ",") + std::to_string(n.NotaFiscalId);
        chamadas.push_back("grupo " + ids);
        for (const auto& n : notas)
            if (FalhaDe(n.NotaFiscalId) == Falha::Erro) throw std::runtime_error("grupo recusado");
        return true;
    }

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
    bool grupos = false;
    bool separada = false;

    std::optional<std::string> ProblemaCertificado(int) override { return problema; }
    std::unique_ptr<IPassosNota> Criar(int filial) override {
        filiaisCriadas.push_back(filial);
        auto p = std::make_unique<PassosRoteirizados>(chamadas);
        p->assinado = assinado;
        p->falhas = falhas;
        p->grupos = grupos;
        p->separada = separada;
        return p;
    }
};

class Acompanhamento : public IAcompanhamentoReassinatura {
  public:
    void Documento(int i, int n) override {
        vistos.push_back(std::to_string(i) + "/" + std::to_string(n));
    }
    std::vector<std::string> vistos;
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
    TResumoReassinatura Rodar(const std::vector<TCandidato>& linhas, bool somenteMarcados) {
        int validadores = 0;
        TReassinador::Opcoes o;
        o.CriarValidador = [&] {
            ++validadores;
            return std::make_unique<TValidadorXsd>(TValidadorXsd::ArquivoPadrao());
        };
        TReassinador r(fabrica_, o);
        auto resumo = r.Reassinar(linhas, somenteMarcados, 7, &acompanhamento_);
        EXPECT_LE(validadores, 1);
        return resumo;
    }

    static std::string assinado_;
    Fabrica fabrica_;
    Acompanhamento acompanhamento_;
    teste::InteracaoDeTeste interacao_;
};
std::string Reassinador::assinado_;

using F = PassosRoteirizados::Falha;
using D = TResultadoNota::Desfecho;

TEST_F(Reassinador, OnlyMarkedRowsInListOrderStatusBeforeClearingTheRefusal) {
    const auto resumo = Rodar(Linhas({{5, "N"}, {3, "S"}, {9, "S"}}), true);
    EXPECT_EQ(fabrica_.filiaisCriadas, std::vector<int>{7});
    EXPECT_EQ(
        fabrica_.chamadas,
        (std::vector<std::string>{"carregar 3/7", "gerar 3", "assinar 3", "carregar 9/7", "gerar 9",
                                  "assinar 9", "gravar 3", "limpar 3", "gravar 9", "limpar 9"}));
    EXPECT_EQ(acompanhamento_.vistos, (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_TRUE(resumo.TodasReassinadas());
    EXPECT_EQ(resumo.Contar(D::Reassinada), 2);
    EXPECT_TRUE(interacao_->registros.empty());
}

TEST_F(Reassinador, FailedKeyGenerationSignatureOrSchemaIsNotWrittenAndTheRunGoesOn) {
    fabrica_.falhas = {
        {1, F::SemChave}, {2, F::Geracao}, {3, F::Assinatura}, {4, F::Schema}, {5, F::SemNota}};
    const auto resumo =
        Rodar(Linhas({{1, "N"}, {2, "N"}, {3, "N"}, {4, "N"}, {5, "N"}, {6, "N"}}), false);
    const auto& ch = fabrica_.chamadas;
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravar " + std::to_string(id)), 0) << id;
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "limpar " + std::to_string(id)), 0) << id;
    }
    EXPECT_EQ(ch[ch.size() - 2], "gravar 6");
    EXPECT_EQ(ch.back(), "limpar 6");
    ASSERT_EQ(resumo.Notas.size(), 6u);
    EXPECT_EQ(resumo.Notas[0].Resultado, D::NaoReassinada);
    EXPECT_NE(resumo.Notas[0].Motivo.find("Falha no componente"), std::string::npos);
    EXPECT_EQ(resumo.Notas[1].Motivo, "CFOP não informado; NCM inválido");
    EXPECT_EQ(resumo.Notas[2].Motivo, "assinatura: Certificado inválido");
    EXPECT_EQ(resumo.Notas[3].Motivo.rfind("schema: ", 0), 0u);
    EXPECT_EQ(resumo.Notas[4].Resultado, D::NaoEncontrada);
    EXPECT_EQ(resumo.Notas[5].Resultado, D::Reassinada);
    EXPECT_FALSE(resumo.Interrompida);
    EXPECT_FALSE(resumo.TodasReassinadas());
    const std::string texto = resumo.Texto();
    EXPECT_EQ(texto.rfind("Reassinadas: 1\r\nNão reassinadas: 5\r\n", 0), 0u) << texto;
    EXPECT_NE(texto.find("chave2: não reassinada - CFOP não informado"), std::string::npos)
        << texto;
}

// A write error ends the run at that document, whether the steps write one
// document at a time or in groups (a failed group is written again one by
// one): the one before keeps its writes, the one after gets none.
TEST_F(Reassinador, AnyOtherErrorEndsTheRunAtThatDocument) {
    for (bool grupos : {false, true}) {
        SCOPED_TRACE(grupos ? "grupos" : "um a um");
        fabrica_.chamadas.clear();
        fabrica_.grupos = grupos;
        fabrica_.falhas = {{2, F::Erro}};
        const auto resumo = Rodar(Linhas({{1, "N"}, {2, "N"}, {3, "N"}}), false);
        const auto& ch = fabrica_.chamadas;
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "grupo 1,2,3"), grupos ? 1 : 0);
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "limpar 1"), 1);
        EXPECT_EQ(ch.back(), "gravar 2");  // the refusal of the failed document stays
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "gravar 3"), 0);
        EXPECT_TRUE(resumo.Interrompida);
        ASSERT_EQ(resumo.Notas.size(), 2u);
        EXPECT_EQ(resumo.Notas[0].Resultado, D::Reassinada);
        EXPECT_EQ(resumo.Notas[1].Resultado, D::Interrompida);
        EXPECT_EQ(resumo.Notas[1].Motivo, "Duplicate entry");
        EXPECT_EQ(resumo.Notas[1].Chave, "chave2");
    }
}

// A signature that raises on the second thread ends the run at its document,
// however many documents were loaded after it: those before it are written,
// those after it are neither written nor in the summary.
TEST_F(Reassinador, ASignatureRaisingOnTheSecondThreadEndsTheRunThere) {
    fabrica_.separada = true;
    fabrica_.grupos = true;
    fabrica_.falhas = {{5, F::Lanca}};
    std::vector<TCandidato> linhas;
    for (int id = 1; id <= 20; ++id) linhas.push_back(Linhas({{id, "N"}})[0]);
    const auto resumo = Rodar(linhas, false);
    EXPECT_TRUE(resumo.Interrompida);
    ASSERT_EQ(resumo.Notas.size(), 5u);
    EXPECT_EQ(resumo.Notas[4].Resultado, D::Interrompida);
    EXPECT_EQ(resumo.Notas[4].Motivo, "QR Code recusado");
    EXPECT_EQ(resumo.Contar(D::Reassinada), 4);
    std::vector<std::string> escritas;
    for (const auto& c : fabrica_.chamadas)
        if (c.rfind("grupo ", 0) == 0 || c.rfind("gravar ", 0) == 0) escritas.push_back(c);
    EXPECT_EQ(escritas, std::vector<std::string>{"grupo 1,2,3,4"});
}

// Signed documents are written in groups of at most one block, in list order,
// and a document that was not signed is in none.
TEST_F(Reassinador, SignedDocumentsAreWrittenInGroupsOfOneBlock) {
    fabrica_.grupos = true;
    fabrica_.falhas = {{2, F::Geracao}};
    std::vector<TCandidato> linhas;
    const int n = static_cast<int>(TReassinador::kBloco) + 2;
    for (int id = 1; id <= n; ++id) linhas.push_back(Linhas({{id, "N"}})[0]);
    const auto resumo = Rodar(linhas, false);
    std::vector<std::string> grupos;
    for (const auto& c : fabrica_.chamadas)
        if (c.rfind("grupo ", 0) == 0) grupos.push_back(c);
    ASSERT_EQ(grupos.size(), 2u);
    std::string primeiro = "grupo 1";
    for (int id = 3; id <= static_cast<int>(TReassinador::kBloco) + 1; ++id)
        primeiro += "," + std::to_string(id);
    EXPECT_EQ(grupos[0], primeiro);
    EXPECT_EQ(grupos[1], "grupo " + std::to_string(n));
    EXPECT_EQ(resumo.Contar(D::Reassinada), n - 1);
    EXPECT_EQ(resumo.Notas.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(resumo.Notas[static_cast<std::size_t>(i)].NotaFiscalId, i + 1);
}

TEST_F(Reassinador, CertificateProblemWarnsAndTouchesNothing) {
    fabrica_.problema = "A data de validade do certificado digital informado está vencida.";
    const auto resumo = Rodar(Linhas({{1, "S"}}), false);
    EXPECT_TRUE(resumo.CertificadoRecusado);
    EXPECT_TRUE(fabrica_.filiaisCriadas.empty());
    EXPECT_TRUE(resumo.Notas.empty());
    ASSERT_EQ(interacao_->registros.size(), 1u);
    EXPECT_EQ(interacao_->registros[0].titulo, "Alerta");
    EXPECT_EQ(interacao_->registros[0].icone, Icone::Alerta);
    EXPECT_EQ(interacao_->registros[0].texto, *fabrica_.problema);
}

}  // namespace
}  // namespace zel
