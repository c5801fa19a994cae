// The ST settings the line taxes read, where they came from, and the
// branch's framing in ST, against the database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banco_fiscal.h"
#include "branch/filial.h"
#include "fiscal/cliente.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "fiscal/produto.h"
#include "fiscal/tributacao_ex.h"
#include "fiscal/validation_intf.h"
#include "framework/entity/factory.h"
#include "registers/cfop.h"
#include "registers/serie.h"

namespace zel {
namespace {

// Product 10 has a live SP row and a deleted MG row. Group 5 has two live MG rows with list
// letters P and O, and a deleted RJ row. Branch 4's fiscal config is deleted, and the MG state row
// says 'N'.
class TributacaoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into substituicao_tributaria (produto_id, grupo_id, uf, lista, perc_icms,"
            " perc_icms_subs, perc_iva, perc_reducao, perc_reducao_st, apagado) values"
            " (10, null, 'SP', null, 18, 17, 38.24, 0, 0, 'N'),"
            " (10, null, 'MG', null, 99, 99, 99, 99, 99, 'S'),"
            " (null, 5, 'MG', 'P', 12, 18, 40.5, 10, 5, 'N'),"
            " (null, 5, 'MG', 'O', 7, 7, 7, 7, 7, 'N'),"
            " (null, 5, 'RJ', 'U', 1, 1, 1, 1, 1, 'S');"
            "insert into filial (filial_id, nome, uf) values (2, 'SP', 'SP'), (3, 'MG', 'MG'),"
            " (4, 'RJ', 'RJ');"
            "insert into filial_config_fiscais (filial_id, produtos_enquadrados_st, apagado)"
            " values (2, 'S', 'N'), (3, 'S', 'N'), (4, 'S', 'S');"
            "insert into enquadra_st_total (uf, enquadra_st, apagado) values ('SP', 'S', 'N'),"
            " ('MG', 'N', 'N'), ('RJ', 'S', 'N')");
    }
};

// The product's own row wins, and a deleted one falls through to the group's row. The group's row
// must match the list: lmPositiva finds P, lmTodas finds O and lmNegativa finds none. The case
// with quote characters in the state finds nothing rather than widening the query. DoGrupo tells
// the caller which source answered.
TEST_F(TributacaoTest, STSettingByProductThenByGroup) {
    using enum TListaMedicamento;
    struct Caso {
        const char* nome;
        int produto, grupo;
        const char* uf;
        TListaMedicamento lista;
        const char* icms;  // nullptr: none found
        bool doGrupo;
    } casos[] = {
        {"do produto", 10, 5, "SP", lmPositiva, "18", false},
        {"produto apagado cai no grupo", 10, 5, "MG", lmPositiva, "12", true},
        {"letra da lista", 10, 5, "MG", lmTodas, "7", true},
        {"grupo sem a letra", 10, 5, "MG", lmNegativa, nullptr, false},
        {"grupo apagado", 11, 5, "RJ", lmNeutra, nullptr, false},
        {"outro estado", 10, 5, "BA", lmPositiva, nullptr, false},
        {"texto de fora não muda a consulta", 10, 5, "SP' or '1'='1", lmPositiva, nullptr, false},
    };
    for (const auto& c : casos) {
        const auto r = TTributacaoEx::ConfiguracaoST(c.produto, c.grupo, c.uf, c.lista);
        ASSERT_EQ(r.has_value(), c.icms != nullptr) << c.nome;
        if (!r) continue;
        EXPECT_EQ(r->PercIcms, Currency::Parse(c.icms)) << c.nome;
        EXPECT_EQ(r->DoGrupo, c.doGrupo) << c.nome;
    }
    // The group row's other percentages come back as stored, with no value taken from the
    // product's deleted MG row of 99s.
    const auto g = TTributacaoEx::ConfiguracaoST(10, 5, "MG", lmPositiva);
    EXPECT_EQ(g->PercIcmsSubs, Currency::Parse("18"));
    EXPECT_EQ(g->PercIva, Currency::Parse("40.5"));
    EXPECT_EQ(g->PercReducao, Currency::Parse("10"));
    EXPECT_EQ(g->PercReducaoSt, Currency::Parse("5"));
}

TEST_F(TributacaoTest, STEnrolmentNeedsBranchAndState) {
    // Branch 2 is framed ('S') and SP is framed, so both conditions hold.
    EXPECT_TRUE(TTributacaoEx::EnquadradoST(2));
    EXPECT_FALSE(TTributacaoEx::EnquadradoST(3));  // the state says N
    EXPECT_FALSE(TTributacaoEx::EnquadradoST(4));  // the branch's setting is deleted
    EXPECT_FALSE(TTributacaoEx::EnquadradoST(9));  // neither exists
}

// A CST 10 line with every amount zero, in an electronic series, sold to a
// customer of `uf`: the zero-value messages, each with the origin suffix.
std::vector<std::string> MensagensDeZero(const char* uf) {
    auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
    auto filial = std::make_shared<TFilial>();
    filial->SetFilialId(2);
    filial->SetUf("SP");
    filial->SetRegimeTrib(TRegimeTrib::rtLucroPresumido);
    venda->SetFilial(filial);
    venda->SetSerieOp(TSerie::CreateWithValues({{"SeriesId", 1}, {"UtilizarNfe", true}}));
    venda->SetCliente(TCliente::CreateWithValues({{"Uf", uf}}));
    auto item = std::make_shared<TNotaFiscalItemEx>();
    item->SetProduto(TProduto::CreateWithValues(
        {{"Produto_Id", 10}, {"GrupoId", 5}, {"Lista", "lmPositiva"}, {"SitTr", "010"}}));
    item->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.405"}}));
    venda->AdicionarItem(item);
    std::shared_ptr<IBaseList> lista;
    std::vector<std::string> r;
    // A valid line leaves the list unset and returns no messages.
    if (item->ValidarItem(lista)) return r;
    for (int i = 0; i < lista->GetCount(); ++i) {
        const std::string t = Cast<IValidation>(lista->Get(i))->GetDescricao();
        // Keeps only the zero-value messages, in the order that validation produced them.
        if (t.find("0 (zero)") != std::string::npos) r.push_back(t);
    }
    return r;
}

// For SP the product's own row is used, so no suffix appears. For MG the deleted product row
// leaves the group's row, so each message gets " (Configurações no grupo)". For BA no row exists,
// and the messages have no suffix.
TEST_F(TributacaoTest, ZeroValueMessagesNameWhereTheSettingCameFrom) {
    const std::vector<std::string> textos = {
        "O valor da base de cálculo do ICMS não pode ser 0 (zero).",
        "A alíquota do ICMS não pode ser 0 (zero).",
        "O valor do ICMS não pode ser 0 (zero).",
        "O percentual da margem de valor adicionado do ICMS ST não pode ser 0 (zero).",
        "A alíquota do ICMS ST não pode ser 0 (zero).",
        "O valor da base de cálculo do ICMS ST não pode ser 0 (zero).",
        "O valor do ICMS ST não pode ser 0 (zero).",
    };
    // Builds the expected group texts by appending the suffix to each base message in the same
    // order.
    std::vector<std::string> doGrupo;
    for (const auto& t : textos) doGrupo.push_back(t + " (Configurações no grupo)");
    EXPECT_EQ(MensagensDeZero("SP"), textos);   // the product's own settings
    EXPECT_EQ(MensagensDeZero("MG"), doGrupo);  // the group's
    EXPECT_EQ(MensagensDeZero("BA"), textos);   // none at all
}

}  // namespace
}  // namespace zel
