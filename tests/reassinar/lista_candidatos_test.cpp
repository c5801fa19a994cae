#include "reassinar/lista_candidatos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "framework/db/conexao.h"
#include "notas_teste.h"

namespace zel {
namespace {

using teste::BancoDeTeste;
using teste::InserirNota;
using teste::NotaTeste;

// Candidates of branch 2 in March 2026, and documents that must not qualify.
class ListaCandidatosTest : public ::testing::Test {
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
        // Same key as document 1: both are candidates, both are listed.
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
std::unique_ptr<BancoDeTeste> ListaCandidatosTest::banco_;

TEST_F(ListaCandidatosTest, ListsOnlyQualifyingDocumentsOrderedByIssueDate) {
    lista_->Pesquisar(Marco());
    EXPECT_EQ(lista_->Ordem(), "data_emissao");
    auto ids = Ids();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.begin() + 2), (std::set<int>{1, 21}));
    EXPECT_EQ(ids[2], 2);
    EXPECT_EQ(ids[3], 3);
    const auto& c = lista_->Linhas()[2];
    EXPECT_EQ(c.Chave, teste::ChaveTeste(2));
    EXPECT_EQ(c.Modelo, "65");
    EXPECT_EQ(c.NumNota, 10);
    EXPECT_EQ(c.DataEmissao, TDateTime::Encode(2026, 3, 15));
    EXPECT_EQ(c.Marcado, "N");
    EXPECT_EQ(c.Status, "E");
    EXPECT_EQ(lista_->QtdeRegistros(), 4);
    EXPECT_EQ(lista_->QtdeMarcados(), 0);
}

TEST_F(ListaCandidatosTest, ExitDateFilterAndSingleDayPeriod) {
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

TEST_F(ListaCandidatosTest, TitleClicksAlternateAscendingAndDescending) {
    lista_->Pesquisar(Marco());
    ASSERT_TRUE(lista_->ClicarTitulo("num_nota"));
    EXPECT_EQ(lista_->Ordem(), "num_nota");
    EXPECT_EQ(Ids()[0], 2);
    ASSERT_TRUE(lista_->ClicarTitulo("num_nota"));
    EXPECT_EQ(lista_->Ordem(), "num_nota desc");
    EXPECT_EQ(Ids()[3], 2);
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

TEST_F(ListaCandidatosTest, MarkingKeepsTheCountAndSurvivesReordering) {
    lista_->Pesquisar(Marco());
    lista_->AlternarMarca(0);
    lista_->AlternarMarca(2);
    EXPECT_EQ(lista_->QtdeMarcados(), 2);
    lista_->AlternarMarca(2);
    EXPECT_EQ(lista_->QtdeMarcados(), 1);
    // The mark is the document's, not its key's: of two documents sharing a
    // key, only the one marked is.
    const int marcada = lista_->Linhas()[0].NotaFiscalId;
    lista_->ClicarTitulo("chave");
    lista_->ClicarTitulo("chave");
    for (const auto& c : lista_->Linhas())
        EXPECT_EQ(c.EstaMarcado(), c.NotaFiscalId == marcada) << c.NotaFiscalId;

    lista_->MarcarTodos(true);
    lista_->MarcarTodos(true);
    EXPECT_EQ(lista_->QtdeMarcados(), 4);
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

TEST_F(ListaCandidatosTest, OrderAcceptsOnlyListingColumns) {
    TTabelaCandidatos tabela(conexao_);
    tabela.CriaTabelaTemporaria();
    for (const char* ruim :
         {"num_nota; drop table nota_fiscal", "sleep(1)", "", "num_nota desc desc", "img_status"})
        EXPECT_THROW(tabela.Abrir(ruim), Exception) << ruim;
    EXPECT_NO_THROW(tabela.Abrir("data_saida_entrada desc"));
}

TEST_F(ListaCandidatosTest, TheTemporaryTableBelongsToItsConnection) {
    lista_->Pesquisar(Marco());
    const auto& s = banco_->Servidor();
    Conexao outra;
    outra.Conectar({s.host, banco_->Nome(), s.usuario, s.senha, s.porta});
    EXPECT_THROW(outra.Abrir("select * from tmp_reassinar_xml"), ErroBanco);
}

// Rows the earlier search lost or choked on, each in a branch of its own.
TEST_F(ListaCandidatosTest, EveryCandidateIsListedWhateverItsKey) {
    auto& b = *banco_;
    InserirNota(b, {.id = 40, .filial = 5, .emissao = "2026-05-02 08:00:00"});
    b.Executar("update nota_fiscal set chave = null where nota_fiscal_id = 40");
    InserirNota(b, {.id = 41, .filial = 5, .emissao = "2026-05-03 08:00:00", .chave = "X"});
    b.Executar("update nota_fiscal set chave = '' where nota_fiscal_id = 41");
    InserirNota(b, {.id = 42, .filial = 5, .emissao = "2026-05-04 08:00:00"});
    b.Executar("update nota_fiscal set chave = null where nota_fiscal_id = 42");
    InserirNota(
        b,
        {.id = 43, .filial = 5, .emissao = "2026-05-05 08:00:00", .chave = teste::ChaveTeste(43)});
    InserirNota(
        b,
        {.id = 44, .filial = 5, .emissao = "2026-05-06 08:00:00", .chave = teste::ChaveTeste(43)});
    // A NULL key first in the order of the search, two NULLs, an empty key,
    // a shared key: five documents, five rows.
    lista_->Pesquisar({5, TDateTime::Encode(2026, 5, 1), TDateTime::Encode(2026, 5, 31), false});
    EXPECT_EQ(Ids(), (std::vector<int>{40, 41, 42, 43, 44}));
    EXPECT_EQ(lista_->Linhas()[0].Chave, "");
    lista_->AlternarMarca(0);
    lista_->AlternarMarca(3);
    int marcados = 0;
    for (const auto& c : lista_->Linhas()) marcados += c.EstaMarcado();
    EXPECT_EQ(marcados, 2);
    EXPECT_EQ(lista_->QtdeMarcados(), 2);
}

TEST_F(ListaCandidatosTest, TheLastRepresentableDayEndsAnOpenPeriod) {
    InserirNota(*banco_, {.id = 50, .filial = 6, .emissao = "2026-03-10 10:00:00"});
    InserirNota(
        *banco_,
        {.id = 51, .filial = 6, .emissao = "9999-12-31 23:59:59", .saida = "9999-12-31 23:59:59"});
    for (const bool saida : {false, true}) {
        SCOPED_TRACE(saida);
        lista_->Pesquisar(
            {6, TDateTime::Encode(2026, 1, 1), TDateTime::Encode(9999, 12, 31), saida});
        EXPECT_EQ(Ids(), (std::vector<int>{50, 51}));
        lista_->Pesquisar(
            {6, TDateTime::Encode(9999, 12, 31), TDateTime::Encode(9999, 12, 31), saida});
        EXPECT_EQ(Ids(), std::vector<int>{51});
        lista_->Pesquisar(
            {6, TDateTime::Encode(2026, 1, 1), TDateTime::Encode(9999, 12, 30), saida});
        EXPECT_EQ(Ids(), std::vector<int>{50});
    }
}

TEST_F(ListaCandidatosTest, TheSearchTakesNoRowLocks) {
    // Another session of the suite holds a write lock on a candidate's row.
    const auto& s = banco_->Servidor();
    Conexao outra;
    outra.Conectar({s.host, banco_->Nome(), s.usuario, s.senha, s.porta});
    outra.Executar("set session innodb_lock_wait_timeout = 1");
    conexao_.Executar("set session innodb_lock_wait_timeout = 1");
    outra.Executar("start transaction");
    outra.Executar("select * from nota_fiscal where nota_fiscal_id = 2 for update");
    EXPECT_NO_THROW(lista_->Pesquisar(Marco()));
    EXPECT_EQ(lista_->QtdeRegistros(), 4);
    // Nor does the search leave any: the other session writes the row at once.
    outra.Executar("rollback");
    conexao_.Executar("start transaction");
    lista_->Pesquisar(Marco());
    EXPECT_NO_THROW(
        outra.Executar("update nota_fiscal set num_nota = num_nota where nota_fiscal_id = 2"));
    conexao_.Executar("rollback");
}

}  // namespace
}  // namespace zel
