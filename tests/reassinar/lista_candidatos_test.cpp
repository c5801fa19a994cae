#include "reassinar/lista_candidatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/db/conexao.h"
#include "notas_teste.h"

namespace zel {
namespace {

using teste::BancoDeTeste;
using teste::InserirNota;
using teste::NotaTeste;

// Candidates of branch 2 in March 2026, and documents that must not qualify.
class ListaCandidatos : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        banco_ = std::make_unique<BancoDeTeste>();
        auto& b = *banco_;
        InserirNota(b, {.id = 1, .emissao = "2026-03-01 08:00:00", .numNota = 30});
        InserirNota(b, {.id = 2, .emissao = "2026-03-15 12:00:00", .status = "E", .numNota = 10});
        // Late on the last day of the period: the whole day counts.
        InserirNota(b, {.id = 3, .emissao = "2026-03-31 23:30:00", .numNota = 20});
        // Issued before the period, left the store inside it.
        InserirNota(b, {.id = 4, .emissao = "2026-02-27 09:00:00", .saida = "2026-03-02 09:00:00"});
        InserirNota(b, {.id = 10, .filial = 3});
        InserirNota(b, {.id = 11, .modelo = "55"});
        InserirNota(b, {.id = 12, .apagado = "S"});
        InserirNota(b, {.id = 13, .cancelada = "S"});
        InserirNota(b, {.id = 14, .entradaSaida = "E"});
        InserirNota(b, {.id = 15, .tipoEmissao = 1});
        InserirNota(b, {.id = 16, .status = "A"});
        InserirNota(b, {.id = 17, .comStatusEnvio = false});
        InserirNota(b, {.id = 18, .codSefaz = 0});
        InserirNota(b, {.id = 19, .codZel = 1});
        InserirNota(b, {.id = 20, .emissao = "2026-04-01 00:00:00"});
        // Same key as document 1: documents sharing a key collapse into one row.
        InserirNota(b, {.id = 21,
                        .emissao = "2026-03-01 08:00:00",
                        .chave = teste::ChaveTeste(1),
                        .numNota = 30});
    }
    static void TearDownTestSuite() { banco_.reset(); }

    void SetUp() override {
        const auto& s = banco_->Servidor();
        conexao_.Conectar({s.host, banco_->Nome(), s.usuario, s.senha, s.porta});
        lista_ = std::make_unique<TListaCandidatos>(conexao_);
    }

    static TFiltroCandidatos Marco(bool dataSaida = false) {
        return {2, TDateTime::Encode(2026, 3, 1), TDateTime::Encode(2026, 3, 31), dataSaida};
    }
    std::vector<int> Ids() const {
        std::vector<int> r;
        for (const auto& c : lista_->Linhas()) r.push_back(c.NotaFiscalId);
        return r;
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    Conexao conexao_;
    std::unique_ptr<TListaCandidatos> lista_;
};
std::unique_ptr<BancoDeTeste> ListaCandidatos::banco_;

TEST_F(ListaCandidatos, ListsOnlyQualifyingDocumentsOrderedByIssueDate) {
    lista_->Pesquisar(Marco());
    EXPECT_EQ(lista_->Ordem(), "data_emissao");
    auto ids = Ids();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids[0] == 1 || ids[0] == 21);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 3);
    const auto& c = lista_->Linhas()[1];
    EXPECT_EQ(c.Chave, teste::ChaveTeste(2));
    EXPECT_EQ(c.Modelo, "65");
    EXPECT_EQ(c.NumNota, 10);
    EXPECT_EQ(c.DataEmissao, TDateTime::Encode(2026, 3, 15));
    EXPECT_EQ(c.Marcado, "N");
    EXPECT_EQ(c.Status, "E");
    EXPECT_EQ(lista_->QtdeRegistros(), 3);
    EXPECT_EQ(lista_->QtdeMarcados(), 0);
}

TEST_F(ListaCandidatos, ExitDateFilterAndSingleDayPeriod) {
    lista_->Pesquisar(Marco(true));
    auto ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 4), ids.end());
    const auto it = std::find_if(lista_->Linhas().begin(), lista_->Linhas().end(),
                                 [](const TCandidato& c) { return c.NotaFiscalId == 4; });
    EXPECT_EQ(it->DataEmissao, TDateTime::Encode(2026, 2, 27));
    EXPECT_EQ(it->DataSaidaEntrada, TDateTime::Encode(2026, 3, 2));

    lista_->Pesquisar({2, TDateTime::Encode(2026, 3, 31), TDateTime::Encode(2026, 3, 31), false});
    EXPECT_EQ(Ids(), std::vector<int>{3});
    lista_->Pesquisar({2, TDateTime::Encode(2027, 1, 1), TDateTime::Encode(2027, 1, 2), false});
    EXPECT_EQ(lista_->QtdeRegistros(), 0);
}

TEST_F(ListaCandidatos, TitleClicksAlternateAscendingAndDescending) {
    lista_->Pesquisar(Marco());
    ASSERT_TRUE(lista_->ClicarTitulo("num_nota"));
    EXPECT_EQ(lista_->Ordem(), "num_nota");
    EXPECT_EQ(Ids()[0], 2);
    ASSERT_TRUE(lista_->ClicarTitulo("num_nota"));
    EXPECT_EQ(lista_->Ordem(), "num_nota desc");
    EXPECT_EQ(Ids()[2], 2);
    EXPECT_EQ(lista_->CampoOrdenado(), "num_nota");
    ASSERT_TRUE(lista_->ClicarTitulo("num_nota"));
    EXPECT_EQ(lista_->Ordem(), "num_nota");
    // The image column has no field: its title orders nothing.
    EXPECT_FALSE(lista_->ClicarTitulo("img_status"));
    EXPECT_EQ(lista_->Ordem(), "num_nota");
    // The chosen order survives a new search.
    lista_->Pesquisar(Marco());
    EXPECT_EQ(lista_->Ordem(), "num_nota");
    EXPECT_EQ(Ids()[0], 2);
}

TEST_F(ListaCandidatos, MarkingKeepsTheCountAndSurvivesReordering) {
    lista_->Pesquisar(Marco());
    lista_->AlternarMarca(0);
    lista_->AlternarMarca(2);
    EXPECT_EQ(lista_->QtdeMarcados(), 2);
    lista_->AlternarMarca(2);
    EXPECT_EQ(lista_->QtdeMarcados(), 1);
    const std::string marcada = lista_->Linhas()[0].Chave;
    lista_->ClicarTitulo("chave");
    lista_->ClicarTitulo("chave");
    for (const auto& c : lista_->Linhas())
        EXPECT_EQ(c.EstaMarcado(), c.Chave == marcada) << c.Chave;

    lista_->MarcarTodos(true);
    lista_->MarcarTodos(true);
    EXPECT_EQ(lista_->QtdeMarcados(), 3);
    lista_->MarcarTodos(false);
    EXPECT_EQ(lista_->QtdeMarcados(), 0);
    for (const auto& c : lista_->Linhas()) EXPECT_EQ(c.Marcado, "N");

    // A mark that is neither "S" nor "N" becomes "N".
    conexao_.Executar("update tmp_reassinar_xml set marcado = 'X'");
    lista_->ClicarTitulo("chave");
    lista_->AlternarMarca(0);
    EXPECT_EQ(lista_->Linhas()[0].Marcado, "N");
    EXPECT_EQ(lista_->QtdeMarcados(), 0);

    // A new search clears the marks.
    lista_->AlternarMarca(1);
    lista_->Pesquisar(Marco());
    EXPECT_EQ(lista_->QtdeMarcados(), 0);
}

TEST_F(ListaCandidatos, OrderAcceptsOnlyListingColumns) {
    TTabelaCandidatos tabela(conexao_);
    tabela.CriaTabelaTemporaria();
    for (const char* ruim :
         {"num_nota; drop table nota_fiscal", "sleep(1)", "", "num_nota desc desc", "img_status"})
        EXPECT_THROW(tabela.Abrir(ruim), Exception) << ruim;
    EXPECT_NO_THROW(tabela.Abrir("data_saida_entrada desc"));
}

TEST_F(ListaCandidatos, TheTemporaryTableBelongsToItsConnection) {
    lista_->Pesquisar(Marco());
    const auto& s = banco_->Servidor();
    Conexao outra;
    outra.Conectar({s.host, banco_->Nome(), s.usuario, s.senha, s.porta});
    EXPECT_THROW(outra.Abrir("select * from tmp_reassinar_xml"), ErroBanco);
}

}  // namespace
}  // namespace zel
