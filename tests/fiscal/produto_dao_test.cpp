/*
 * Tests TProdutoDao against a seeded product table. Row 10 is fully filled in, row 11 is all NULLs
 * except a link to a deleted CEST, and row 12 is marked deleted. Interface getters and searches in
 * the XML form together check that each column reaches its property. Barcodes load as a list that
 * leaves out deleted ones. Separate tests cover the letter-to-enum helpers that turn single-letter
 * columns into enums.
 */
#include "fiscal/dao/produto_dao.h"

#include <gtest/gtest.h>

#include "banco_fiscal.h"
#include "fiscal/produto_barras_intf.h"

namespace zel {
namespace {

class ProdutoDaoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        // Linked rows: CEST 1 is active and CEST 2 is deleted; totalfisc 'T18' carries 18.0000;
        // product 10 points to totfisc 'T18', principio_ativo 5 and cest 1. Product 10 has three
        // extra barcodes, one of them deleted.
        Sql("insert into principio_ativo values (5, 'Dipirona monoidratada');"
            "insert into cest values (1, '1300100', 'N'), (2, '1300200', 'S');"
            "insert into totalfisc values (1, 'T18', 18.0000, 'T', '000');"
            "insert into produto (produto_id, descricao, barras, qt_fr, controla_validade,"
            " preco_vnd, sittr, unidade, lista, ncm, cstpis, cstcofins, totfisc, tipo,"
            " classe_produto, grupo_id, preco_cmp_un, preco_cmp, margem, margem2, preco2, margem3,"
            " preco3, inativo, desconto, csosn, principio_ativo_id, gtin14, cstpis_ent,"
            " cstcofins_ent, tipo_preco, ipi, dt_ult_agendamento_preco, grupo_precos_id, cest_id,"
            " apagado) values"
            " (10, 'Dipirona São José 500mg', '7891234567895', 10, 'S', 12.3456, '060', 'CX',"
            "  'p', '30049099', '01', '01', 'T18', 'p', 'Genérico', 7, 1.2345, 12.3450, 30.5, 31.5,"
            "  13.0000, 32.5, 14.0000, 'N', 2.5000, '500', 5, '07891234567895', '50', '50', 'C',"
            "  5.0000, '2024-01-31 08:00:00', 3, 1, 'N'),"
            " (11, null, null, null, null, null, null, null, null, null, null, null, null, null,"
            "  null, null, null, null, null, null, null, null, null, null, null, null, null, null,"
            "  null, null, null, null, null, null, 2, 'N'),"
            " (12, 'Apagado', null, null, null, null, null, null, null, null, null, null, null,"
            "  null, null, null, null, null, null, null, null, null, null, null, null, null, null,"
            "  null, null, null, null, null, null, null, null, 'S');"
            "insert into barras (produto_id, barras, apagado) values (10, '7890000000017', 'N'),"
            " (10, '7890000000024', 'S'), (10, '7890000000031', 'N'), (11, '1', 'N')");
    }
};

TEST_F(ProdutoDaoTest, EachColumnReachesItsProperty) {
    auto p = TProdutoDao::Carregar(10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetProduto_Id(), 10);
    EXPECT_EQ(p->GetDescricao(), "Dipirona São José 500mg");
    EXPECT_EQ(p->GetBarras(), "7891234567895");
    // qt_fr 10 becomes UnidadesCx, and controla_validade 'S' becomes ControlaLote.
    EXPECT_EQ(p->GetUnidadesCx(), 10);
    EXPECT_TRUE(p->GetControlaLote());
    EXPECT_EQ(p->GetPrecoVnd(), Currency::Parse("12.3456"));
    EXPECT_EQ(p->GetSitTr(), "060");
    EXPECT_EQ(p->GetUnidade(), "CX");
    EXPECT_EQ(p->GetLista(), TListaMedicamento::lmPositiva);  // lower case read upper-cased
    EXPECT_EQ(p->GetNcm(), "30049099");
    EXPECT_EQ(p->GetCstPis(), "01");
    EXPECT_EQ(p->GetCstCofins(), "01");
    // The totfisc text 'T18' is resolved to its totalfisc row, so Icms is that row's 18.
    ASSERT_TRUE(p->GetTotalFisc());
    EXPECT_EQ(p->GetTotalFisc()->GetIcms(), Currency::Parse("18"));
    // tipo 'p' gives tpProduto, and classe_produto 'Genérico' gives tmGenerico.
    EXPECT_EQ(p->GetTipo(), TTipoProduto::tpProduto);
    EXPECT_EQ(p->GetClassificacao(), "Genérico");
    EXPECT_EQ(p->GetTipoMedicamento(), TTipoMedicamento::tmGenerico);
    EXPECT_EQ(p->GetGrupoId(), 7);
    EXPECT_EQ(p->GetInativo(), TProdutoInativo::piAtivo);
    EXPECT_EQ(p->GetCsosn(), "500");
    // principio_ativo_id 5 is resolved to that row's name instead of being kept as a number.
    EXPECT_EQ(p->GetPrincipioAtivo(), "Dipirona monoidratada");
    EXPECT_EQ(p->GetGtin14(), "07891234567895");
    EXPECT_EQ(p->GetCstPisEnt(), "50");
    EXPECT_EQ(p->GetCstCofinsEnt(), "50");
    EXPECT_TRUE(p->GetPrecoControlado());
    // ipi 5.0000 compares equal to Currency 5.
    EXPECT_EQ(p->GetPercIPI(), Currency::Parse("5"));
    // cest_id 1 is resolved to its code '1300100'.
    EXPECT_EQ(p->GetCEST(), "1300100");
    // Values the interface does not expose, through the XML form.
    const std::string xml = p->ToXML();
    // Each snippet ends with "<" so that the value must match exactly. For example, preco_cmp
    // 12.3450 has to be written as "12.345" and preco2 13.0000 as "13", with trailing zeros
    // dropped. PrecoCmpCaixa comes from preco_cmp, PrecoCusto from preco_cmp_un and DescVista from
    // desconto.
    for (const char* trecho :
         {"PrecoCmpCaixa Type=\"Currency\">12.345<", "PrecoCusto Type=\"Currency\">1.2345<",
          "Margem Type=\"Double\">30.5<", "Margem3 Type=\"Double\">32.5<",
          "Preco2 Type=\"Currency\">13<", "Preco3 Type=\"Currency\">14<",
          "DescVista Type=\"Currency\">2.5<", "GrupoPrecosId Type=\"Integer\">3<",
          "DataUltAgendamentoPreco Type=\"TDateTime\">2024-01-31T08:00:00"})
        EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
    // Of the three barcode rows of product 10, the one marked 'S' is left out, and the barras
    // column itself is not in the list. Index 1 is therefore the second row that is kept.
    ASSERT_EQ(p->GetBarrasList()->GetCount(), 2);  // the deleted barcode is left out
    EXPECT_EQ(Cast<IProdutoBarras>(p->GetBarrasList()->Get(1))->GetBarras(), "7890000000031");
}

TEST_F(ProdutoDaoTest, NullsGiveTheDefaultsAndADeletedRowDoesNotLoad) {
    auto p = TProdutoDao::Carregar(11);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetDescricao(), "");
    // A NULL lista, tipo and classe_produto give the defaults lmOutras, tpOutros and tmNenhum, and
    // a NULL inativo reads as active.
    EXPECT_EQ(p->GetLista(), TListaMedicamento::lmOutras);
    EXPECT_EQ(p->GetTipo(), TTipoProduto::tpOutros);
    EXPECT_EQ(p->GetTipoMedicamento(), TTipoMedicamento::tmNenhum);
    EXPECT_EQ(p->GetInativo(), TProdutoInativo::piAtivo);
    EXPECT_FALSE(p->GetControlaLote());
    // The CEST row exists, but because it is marked deleted the code reads as empty.
    EXPECT_EQ(p->GetCEST(), "");  // its CEST row is deleted
    EXPECT_EQ(p->GetPrincipioAtivo(), "");
    // A NULL totfisc leaves no TotalFisc object at all.
    EXPECT_FALSE(p->GetTotalFisc());
    // A deleted product loads as nullptr, the same as an id that has no row.
    EXPECT_EQ(TProdutoDao::Carregar(12), nullptr);
    EXPECT_EQ(TProdutoDao::Carregar(404), nullptr);
}

// Each helper reads only the first letter, in either case. "t" gives lmTodas and "Serviço" gives
// tpServico. A leading blank in " P" gives the default instead of lmPositiva. "Outros" gives
// tmOutros, which differs from the tmNenhum that a NULL gives.
TEST(ProdutoLetras, ReadByTheFirstLetterInUpperCase) {
    EXPECT_EQ(ListaDaLetra("N"), TListaMedicamento::lmNegativa);
    EXPECT_EQ(ListaDaLetra("t"), TListaMedicamento::lmTodas);
    EXPECT_EQ(ListaDaLetra("U"), TListaMedicamento::lmNeutra);
    EXPECT_EQ(ListaDaLetra(" P"), TListaMedicamento::lmOutras);  // leading blank: default
    EXPECT_EQ(TipoProdutoDaLetra("Serviço"), TTipoProduto::tpServico);
    EXPECT_EQ(TipoProdutoDaLetra("c"), TTipoProduto::tpConsumo);
    EXPECT_EQ(InativoDaLetra("S"), TProdutoInativo::piInativo);
    EXPECT_EQ(InativoDaLetra("n"), TProdutoInativo::piAtivo);
    EXPECT_EQ(TipoMedicamentoDaLetra("Ético"), TTipoMedicamento::tmReferencia);
    EXPECT_EQ(TipoMedicamentoDaLetra("E"), TTipoMedicamento::tmReferencia);
    EXPECT_EQ(TipoMedicamentoDaLetra("similar"), TTipoMedicamento::tmSimilar);
    EXPECT_EQ(TipoMedicamentoDaLetra("Outros"), TTipoMedicamento::tmOutros);
}

}  // namespace
}  // namespace zel
