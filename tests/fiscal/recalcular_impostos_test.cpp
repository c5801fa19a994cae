// A line's tax recomputation: the suite's rules around the engine's answer,
// with the branch's ST framing, CFOPs, totalisers and fixed operations in
// the database. The engine itself is not part of this system; the one here
// answers fixed amounts and records what it was given.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "banco_fiscal.h"
#include "branch/filial.h"
#include "fiscal/cliente.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "fiscal/produto.h"
#include "fiscal/tributacao_ex.h"
#include "framework/entity/factory.h"
#include "registers/cfop.h"
#include "registers/serie.h"

namespace zel {
namespace {

// Parses decimal text into a Currency, so every amount in this file is written as text and
// compared exactly, with no binary rounding.
Currency C(const char* texto) {
    return Currency::Parse(texto);
}

// Branches 2 (normal regime) and 5 (Simples) frame their products in ST;
// 6 and 7 do not. This installation's branch (2) fixes an operation for
// transfers only.
class RecalcularImpostosTest : public teste::BancoFiscalTest {
  protected:
    // Only branch 2 both frames its products and sits in a state with an enquadra_st_total row
    // (SP). Branch 6 says 'N'. Branch 7 says 'S' but is moved to RJ, which has no state row.
    // Product 20 has an ST setting only for MG, and its totaliser T12 carries ICMS 12.
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into filial (filial_id, nome, uf) values (2, 'A', 'SP'), (5, 'B', 'SP'),"
            " (6, 'C', 'SP'), (7, 'D', 'SP');"
            "insert into filial_config_fiscais (filial_id, produtos_enquadrados_st, apagado)"
            " values (2, 'S', 'N'), (5, 'S', 'N'), (6, 'N', 'N'), (7, 'S', 'N');"
            "insert into enquadra_st_total (uf, enquadra_st, apagado) values ('SP', 'S', 'N');"
            "update filial set uf = 'RJ' where filial_id = 7;"
            "insert into cfop (cfop_id, codigo, descricao, apagado) values (1, '5.403', 'ST',"
            " 'N'), (2, '6.403', 'ST fora', 'N');"
            "insert into totalfisc (totalfisc_id, totalizador, icms) values (1, 'T12', 12);"
            "insert into produto (produto_id, descricao, totfisc, apagado) values (20, 'X',"
            " 'T12', 'N');"
            "insert into substituicao_tributaria (produto_id, uf, perc_iva, apagado) values"
            " (20, 'MG', 41.23, 'N');"
            "insert into operacoes_fiscais (operacoes_fiscais_id, descricao, apagado) values"
            " (1, 'Transferência', 'N');"
            "insert into operacoes_fiscais_fixas values (2, 3, 1, 'N')");
    }
    // Each test starts with a fake engine that counts its calls, keeps the last input and ST
    // setting it received, and answers the same amounts. The expectations below show what the
    // suite does with them. For example, BaseIcmsSt 14.1234 and ValorSt 0.7422 come back as 14.12
    // and 0.74, while ValorPis 0.165 is kept unrounded.
    void SetUp() override {
        BancoFiscalTest::SetUp();
        // The recorders are static, so they must be cleared here or one test would see the
        // previous test's calls.
        chamadas_ = 0;
        ultimaEntrada_ = {};
        ultimaST_.reset();
        TTributacaoEx::DefinirMotor([](const INotaFiscalItemEx&, const TEntradaTrib& e,
                                       const std::optional<TConfiguracaoST>& st) {
            ++chamadas_;
            ultimaEntrada_ = e;
            ultimaST_ = st;
            TResultTrib r;
            r.AliqIcms = C("18");
            r.BaseIcms = C("10");
            r.ValorIcms = C("1.80");
            r.PercReducaoIcms = C("0");
            r.PercReducaoSt = C("5");
            r.AliqIcmsSt = C("18");
            r.BaseIcmsSt = C("14.1234");
            r.ValorIcmsSt = C("2.5422");
            r.ValorSt = C("0.7422");
            r.Iva = C("41.23");
            r.BasePis = C("10");
            r.AliqPis = C("1.65");
            r.ValorPis = C("0.165");
            r.BaseCofins = C("10");
            r.AliqCofins = C("7.6");
            r.ValorCofins = C("0.76");
            r.PercCredSN = C("1.25");
            r.ValCredSN = C("0.125");
            return r;
        });
    }
    // Unsets the engine so that no later suite calls a lambda bound to this fixture. It also drops
    // the documents that kept this test's items alive.
    void TearDown() override {
        TTributacaoEx::DefinirMotor(nullptr);
        notas_.clear();
    }

    // A line's defaults are a sale in branch 2, normal regime, CST 000, no CSOSN, a series with no
    // CST that does not calculate ST, a customer in SP, and one unit at 10. Tests override fields
    // with designated initialisers.
    struct Linha {
        TTipoNota tipo = TTipoNota::tnVenda;
        int filial = 2;
        bool simples = false;
        const char* cst = "000";
        const char* csosn = "";
        const char* serieCst = "";
        bool calcSt = false;
        const char* uf = "SP";
        int quant = 1;
        const char* unit = "10";
        bool comSerie = true;
    };
    // Builds a sale with a single item. The branch is always SP, and only the customer's state
    // varies through `uf`. The product is 20, with SitTr 000, a CEST and CSOSN 102, and the line
    // starts on CFOP 5.102. The total is unit times quantity, so the default line totals 10. The
    // series, when present, fixes PIS CST 01.
    static std::shared_ptr<TNotaFiscalItemEx> Nova(const Linha& l) {
        auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
        venda->SetTipoNota(l.tipo);
        auto filial = std::make_shared<TFilial>();
        filial->SetFilialId(l.filial);
        filial->SetUf("SP");
        filial->SetRegimeTrib(l.simples ? TRegimeTrib::rtSimplesNacional
                                        : TRegimeTrib::rtLucroPresumido);
        venda->SetFilial(filial);
        if (l.comSerie)
            venda->SetSerieOp(TSerie::CreateWithValues({{"SeriesId", 1},
                                                        {"CST", l.serieCst},
                                                        {"CSTPis", "01"},
                                                        {"CalcSubstTrib", l.calcSt}}));
        venda->SetCliente(TCliente::CreateWithValues({{"Uf", l.uf}}));
        auto item = std::make_shared<TNotaFiscalItemEx>();
        item->SetProduto(TProduto::CreateWithValues(
            {{"Produto_Id", 20}, {"SitTr", "000"}, {"CEST", "1300100"}, {"Csosn", "102"}}));
        item->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.102"}}));
        item->SetCst(l.cst);
        item->SetCsosn(l.csosn);
        item->SetOrigem("0");
        item->SetQuant(l.quant);
        item->SetValorUnit(C(l.unit));
        item->SetValorTotal(C(l.unit) * l.quant);
        venda->AdicionarItem(item);
        notas_.push_back(venda);  // the item holds its document weakly
        return item;
    }

    // Owns every document built by Nova until TearDown, because the item alone would not keep its
    // document.
    static inline std::vector<std::shared_ptr<INotaFiscalEx>> notas_;
    // Number of engine calls since SetUp, which lets a test prove that the engine was never
    // reached.
    static int chamadas_;
    // Last input and ST setting the engine received, overwritten on each call.
    static TEntradaTrib ultimaEntrada_;
    static std::optional<TConfiguracaoST> ultimaST_;
};
int RecalcularImpostosTest::chamadas_ = 0;
TEntradaTrib RecalcularImpostosTest::ultimaEntrada_;
std::optional<TConfiguracaoST> RecalcularImpostosTest::ultimaST_;

// Each case gives a line and the expected CST, CSOSN, CFOP, ICMS aliquot, base and value, ST base
// and value, withheld ST base and value, CEST and Simples credit. On a framed line, the engine's
// ST moves to the withheld fields and the own ICMS fields read zero. In the devolution case, the
// engine's 18 is replaced by T12's 12, so a unit of 50 gives base 50 and ICMS 6.
TEST_F(RecalcularImpostosTest, TaxSituationCfopIcmsAndSTByRegimeAndEnrolment) {
    struct Caso {
        const char* nome;
        Linha linha;
        const char *cst, *csosn, *cfop, *aliq, *baseIcms, *valorIcms, *baseSt, *st, *baseRet,
            *valorRet, *cest, *credito;
    } casos[] = {
        {"normal enquadrado: 000 vira 060 e CFOP de ST",
         {},
         "060",
         "",
         "5.403",
         "0",
         "0",
         "0",
         "0",
         "0",
         "14.12",
         "0.74",
         "1300100",
         "0"},
        {"fora do estado",
         {.uf = "MG"},
         "060",
         "",
         "6.403",
         "0",
         "0",
         "0",
         "0",
         "0",
         "14.12",
         "0.74",
         "1300100",
         "0"},
        {"040 fica",
         {.cst = "040"},
         "040",
         "",
         "5.102",
         "18",
         "10",
         "1.8",
         "0",
         "0",
         "0",
         "0",
         "",
         "0"},
        {"Simples enquadrado: 102 vira 500",
         {.filial = 5, .simples = true, .csosn = "102"},
         "000",
         "500",
         "5.403",
         "0",
         "0",
         "0",
         "0",
         "0",
         "14.12",
         "0.74",
         "1300100",
         "0"},
        {"Simples: 400 fica",
         {.filial = 5, .simples = true, .csosn = "400"},
         "000",
         "400",
         "5.102",
         "18",
         "10",
         "1.8",
         "0",
         "0",
         "0",
         "0",
         "",
         "0"},
        {"não enquadrado: CST da série",
         {.filial = 6, .serieCst = "10"},
         "010",
         "",
         "5.102",
         "18",
         "10",
         "1.8",
         "14.12",
         "0.74",
         "0",
         "0",
         "1300100",
         "0"},
        {"Simples não enquadrado: 201 com crédito",
         {.filial = 7, .simples = true, .csosn = "201"},
         "000",
         "201",
         "5.102",
         "18",
         "10",
         "1.8",
         "14.12",
         "0.74",
         "0",
         "0",
         "1300100",
         "1.25"},
        {"venda a empresa não muda a situação",
         {.tipo = TTipoNota::tnVendaEmpresa},
         "000",
         "",
         "5.102",
         "18",
         "10",
         "1.8",
         "0",
         "0",
         "0",
         "0",
         "",
         "0"},
        {"devolução de cliente: alíquota do totalizador",
         {.tipo = TTipoNota::tnDevolCliente, .cst = "040", .unit = "50"},
         "040",
         "",
         "5.102",
         "12",
         "50",
         "6",
         "0",
         "0",
         "0",
         "0",
         "",
         "0"},
    };
    // A fresh line per case. The fake engine answers the same amounts each time, so only the
    // suite's rules vary between cases.
    for (const auto& c : casos) {
        auto i = Nova(c.linha);
        i->RecalcularImpostos();
        EXPECT_EQ(i->GetCst(), c.cst) << c.nome;
        EXPECT_EQ(i->GetCsosn(), c.csosn) << c.nome;
        // Stops this iteration before dereferencing a missing CFOP.
        ASSERT_TRUE(i->GetCfop()) << c.nome;
        EXPECT_EQ(i->GetCfop()->GetCodigo(), c.cfop) << c.nome;
        EXPECT_EQ(i->GetAliqIcms(), C(c.aliq)) << c.nome;
        EXPECT_EQ(i->GetBaseCalcIcms(), C(c.baseIcms)) << c.nome;
        EXPECT_EQ(i->GetValorIcms(), C(c.valorIcms)) << c.nome;
        EXPECT_EQ(i->GetBaseCalcIcmsSub(), C(c.baseSt)) << c.nome;
        EXPECT_EQ(i->GetSubstituicaoTributaria(), C(c.st)) << c.nome;
        EXPECT_EQ(i->GetBase_Calc_Icms_Sub_Ret(), C(c.baseRet)) << c.nome;
        EXPECT_EQ(i->GetValor_Icms_Sub_Ret(), C(c.valorRet)) << c.nome;
        EXPECT_EQ(i->GetCEST(), c.cest) << c.nome;
        EXPECT_EQ(i->GetPercCredSN(), C(c.credito)) << c.nome;
        // PIS and COFINS as calculated, not rounded; the series' PIS CST.
        EXPECT_EQ(i->GetValorPis(), C("0.165")) << c.nome;
        EXPECT_EQ(i->GetCstPis(), "01") << c.nome;
    }
}

// The unit 2.005 is rounded half to even to 2.00 before it reaches the engine. The withheld ST is
// then folded into the price: 6.0150 + 0.7422 = 6.7572 is read as 6.76.
TEST_F(RecalcularImpostosTest, STWithheldInThePriceAndRecalculationFromTheStoredPrice) {
    auto i = Nova({.calcSt = true, .quant = 3, .unit = "2.005"});
    // Stores the unrounded total, so the result shows that the stored 6.0150, not 3 × 2.00, is the
    // amount the ST is added to.
    i->SetValorTotal(C("6.0150"));
    i->RecalcularImpostos();
    // The price rounded to cents (half to even) went to the engine.
    EXPECT_EQ(ultimaEntrada_.ValUnitCalc, C("2.00"));
    EXPECT_EQ(ultimaEntrada_.Qtde, 3);
    EXPECT_EQ(i->GetAliqIcms(), C("18"));  // kept: the series calculates ST
    EXPECT_EQ(i->GetValorIcms(), Currency());
    EXPECT_EQ(i->GetValor_Icms_Sub_Ret(), C("0.74"));
    EXPECT_EQ(i->GetValorTotal(), C("6.76"));
    EXPECT_EQ(i->GetValorUnit(), C("2.25"));  // 6.76 / 3, read in cents
    // A second recalculation must start again from the stored price. If it reused the inflated
    // 2.25, the engine would get a new price and the total would grow past 6.76.
    i->RecalcularImpostos();
    EXPECT_EQ(ultimaEntrada_.ValUnitCalc, C("2.00"));
    EXPECT_EQ(i->GetValorTotal(), C("6.76"));
    EXPECT_EQ(i->GetValorUnit(), C("2.25"));
}

// Product 20 has an ST row only for MG, with IVA 41.23. A recipient in SP therefore sends an empty
// setting, and the empty setting is written over the one left by the first call.
TEST_F(RecalcularImpostosTest, STSettingOfTheRecipientsStateReachesTheEngine) {
    Nova({.uf = "MG"})->RecalcularImpostos();
    ASSERT_TRUE(ultimaST_);
    EXPECT_EQ(ultimaST_->PercIva, C("41.23"));
    Nova({.uf = "SP"})->RecalcularImpostos();
    EXPECT_FALSE(ultimaST_);
}

// Without a series, the line is left as it was and the engine is not called. A transfer in branch
// 2 and a missing engine both raise. The call count stays 0 through all three cases, so none of
// them reached the engine.
TEST_F(RecalcularImpostosTest, WithoutSeriesWithoutEngineOrWithAFixedOperation) {
    auto semSerie = Nova({.comSerie = false});
    semSerie->RecalcularImpostos();
    EXPECT_EQ(semSerie->GetCst(), "000");
    EXPECT_EQ(chamadas_, 0);

    auto transferencia = Nova({.tipo = TTipoNota::tnTransferencia});
    EXPECT_THROW(transferencia->RecalcularImpostos(), EUnregistredEntity);

    TTributacaoEx::DefinirMotor(nullptr);
    auto semMotor = Nova({});
    EXPECT_THROW(semMotor->RecalcularImpostos(), EUnregistredEntity);
    // A failed recalculation must leave CST and CFOP unchanged.
    EXPECT_EQ(semMotor->GetCst(), "000");  // left as it was
    EXPECT_EQ(semMotor->GetCfop()->GetCodigo(), "5.102");
    EXPECT_EQ(chamadas_, 0);
}

// The second item has no CST of its own and is added straight to the same document. Its product's
// SitTr 040 survives recalculation, while the Nova line's 000 is framed into 060. Two engine calls
// show that the document recalculates each item once.
TEST_F(RecalcularImpostosTest, TheDocumentRecalculatesEachItem) {
    auto i = Nova({});
    auto j = std::make_shared<TNotaFiscalItemEx>();
    j->SetProduto(TProduto::CreateWithValues({{"Produto_Id", 20}, {"SitTr", "040"}}));
    j->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.102"}}));
    i->GetNotaFiscalEx()->AdicionarItem(j);
    i->GetNotaFiscalEx()->RecalcularImpostos();
    EXPECT_EQ(chamadas_, 2);
    EXPECT_EQ(i->GetCst(), "060");
    EXPECT_EQ(j->GetCst(), "040");
}

}  // namespace
}  // namespace zel
