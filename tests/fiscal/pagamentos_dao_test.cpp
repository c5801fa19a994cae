/*
 * Tests the DAOs that load NF-e payment kinds and card payments from tables the suite seeds once.
 * Each test loads rows by key and checks how columns reach properties, what NULL columns read as,
 * and that a missing key or a row marked deleted gives nullptr.
 */
#include <gtest/gtest.h>

#include "banco_fiscal.h"
#include "fiscal/dao/nota_fiscal_pgtos_cartao_ex_dao.h"
#include "fiscal/dao/tipos_pgto_nfe_dao.h"

namespace zel {
namespace {

class PagamentosDaoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        // Seed rows with a purpose: payment kind 9 has a NULL code and description; card (100, 3)
        // is complete with an acquirer; card (100, 4) is marked deleted; card (101, 3) has mostly
        // NULLs, solution 7 and status 9.
        Sql("insert into tipospgto_nfe values (1, '01', 'Dinheiro'), (3, '03', 'Cartão de"
            " Crédito'), (9, null, null);"
            "insert into nota_fiscal_pgtos_cartao (filial_id, nota_fiscal_id,"
            " nota_fiscal_pgtos_id, tipospgto_nfe_id, tipo_integracao, nsu, bandeira,"
            " cnpj_credenciadora, solucao_tef_id, credenc_tef_id, status_credenc_tef, apagado)"
            " values (2, 100, 3, 3, 1, '000123', 2, '01425787000104', 2, 15, 1, 'N'),"
            " (2, 100, 4, 4, 2, '999', 1, null, 7, null, null, 'S'),"
            " (2, 101, 3, 3, null, null, null, null, 7, null, 9, 'N')");
    }
};

TEST_F(PagamentosDaoTest, PaymentKind) {
    auto t = TTiposPgtoNFeDao::Carregar(3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetTiposPgtoNFeId(), 3);
    EXPECT_EQ(t->GetCodMeioPgto(), "03");
    EXPECT_EQ(t->GetDescricao(), "Cartão de Crédito");
    // Kind 3 counts as a card, just as the id-only rule in pagamentos_test expects for ids 3 and
    // 4.
    EXPECT_TRUE(t->GetIsCartao());
    auto nulo = TTiposPgtoNFeDao::Carregar(9);
    ASSERT_TRUE(nulo);
    // A NULL code reads as an empty string rather than failing the load.
    EXPECT_EQ(nulo->GetCodMeioPgto(), "");
    // An id with no row gives nullptr instead of an empty entity.
    EXPECT_EQ(TTiposPgtoNFeDao::Carregar(404), nullptr);
}

TEST_F(PagamentosDaoTest, CardWithAcquirer) {
    auto c = TNotaFiscalPgtosCartaoExDao::Carregar(2, 100, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetFilialId(), 2);
    EXPECT_EQ(c->GetNotaFiscalId(), 100);
    EXPECT_EQ(c->GetNotaFiscalPgtoId(), 3);
    EXPECT_EQ(c->GetTiposPgtoNFeId(), 3);
    EXPECT_EQ(c->GetTipoIntegracao(), 1);
    EXPECT_EQ(c->GetNsu(), "000123");
    EXPECT_EQ(c->GetBandeira(), 2);
    // The acquirer is built from four columns of the card row: solucao_tef_id 2 gives stSitef,
    // credenc_tef_id 15, cnpj_credenciadora, and status_credenc_tef 1 gives sctMapeada.
    ASSERT_TRUE(c->GetCredenciadora());
    EXPECT_EQ(c->GetCredenciadora()->GetSolucaoTef(), TTipoSolucaoTef::stSitef);
    EXPECT_EQ(c->GetCredenciadora()->GetCredencTefId(), 15);
    EXPECT_EQ(c->GetCredenciadora()->GetCNPJ(), "01425787000104");
    EXPECT_EQ(c->GetCredenciadora()->GetStatus(), TStatusCredenciadoraTEF::sctMapeada);

    // A deleted card row ("apagado" other than "N") is no card.
    EXPECT_EQ(TNotaFiscalPgtosCartaoExDao::Carregar(2, 100, 4), nullptr);
    // An unknown note id with an existing payment id still gives nullptr, so the whole key has to
    // match.
    EXPECT_EQ(TNotaFiscalPgtosCartaoExDao::Carregar(2, 404, 3), nullptr);

    // Solution 7 is "other"; NULLs give the defaults.
    auto outros = TNotaFiscalPgtosCartaoExDao::Carregar(2, 101, 3);
    ASSERT_TRUE(outros);
    // Row 101 has a NULL credenc_tef_id and CNPJ, yet an acquirer object is still present, since
    // it is used here without a null check.
    EXPECT_EQ(outros->GetCredenciadora()->GetSolucaoTef(), TTipoSolucaoTef::stOutros);
    EXPECT_EQ(outros->GetCredenciadora()->GetStatus(), TStatusCredenciadoraTEF::sctNaoDefinida);
    EXPECT_EQ(outros->GetBandeira(), 0);  // a NULL brand reads as 0, as the column says
    EXPECT_EQ(outros->GetNsu(), "");

    // Only the rows of note 100 that are not deleted come back: payment 3 stays and payment 4 is
    // dropped, so the count is 1.
    const auto todos = TNotaFiscalPgtosCartaoExDao::CarregarDaNota(2, 100);
    ASSERT_EQ(todos.size(), 1u);
    EXPECT_EQ(todos[0]->GetNsu(), "000123");
}

}  // namespace
}  // namespace zel
