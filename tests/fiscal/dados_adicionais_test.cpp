// MontarDadosAdicionais against the series' footer fields and the branch's
// fixed operations in the database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banco_fiscal.h"
#include "branch/filial.h"
#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/produto.h"
#include "fiscal/validation_intf.h"
#include "framework/entity/factory.h"
#include "registers/cfop.h"
#include "registers/serie.h"

namespace zel {
namespace {

// Series 10: two constant footer lines (stored out of order), plus rows
// that must not count. Series 11: one constant and the supplier-return
// field. Series 12: the ST totals and the summary by totaliser. Series 13:
// no fields. Branch 2 fixes an operation with a remark for customer returns
// and one with a blank remark for supplier returns.
class DadosAdicionaisTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into camposnf (series_id, campo, constante, local, linha, coluna, apagado)"
            " values (10, 'constante', 'Linha B', 'Rodapé', 2, 1, 'N'),"
            " (10, 'constante', 'Linha A', 'Rodapé', 1, 5, 'N'),"
            " (10, 'constante', 'Apagada', 'Rodapé', 1, 1, 'S'),"
            " (10, 'constante', 'Cabeçalho', 'Cabeçalho', 0, 0, 'N'),"
            " (10, 'Totalizadores Substituição Tributária', null, 'Cabeçalho', 0, 0, 'N'),"
            " (10, 'Resumo ICMS por Totalizador', null, 'Rodapé', 0, 0, 'S'),"
            " (11, 'constante', 'Devolução', 'Rodapé', 1, 1, 'N'),"
            " (11, 'Adic. Dev. Fornec.', null, 'Rodapé', 2, 1, 'N'),"
            " (12, 'Totalizadores Substituição Tributária', null, 'Rodapé', 1, 1, 'N'),"
            " (12, 'Resumo ICMS por Totalizador', null, 'Rodapé', 2, 1, 'N');"
            "insert into operacoes_fiscais (operacoes_fiscais_id, descricao, obs_fiscal, apagado)"
            " values (1, 'Devolução de cliente', '  Obs da devolução  ', 'N'),"
            " (2, 'Devolução a fornecedor', '   ', 'N');"
            "insert into operacoes_fiscais_fixas values (2, 5, 1, 'N'), (2, 0, 2, 'N')");
    }
};

struct Linha {
    const char* lista;
    const char* totalizador;
    const char* aliq;
    const char* base;
    const char* icms;
    const char* baseSt;
    const char* st;
};

// Four lines over two totalisers and every medicine list; the second line's
// ST of 0.001 is too small to count in the ST totals.
const Linha kLinhas[] = {
    {"lmPositiva", "T1", "18", "1000", "1.80", "1234.5", "12.34"},
    {"lmNegativa", "T1", "12", "5", "0.60", "20", "0.001"},
    {"lmOutras", "F", "0", "0", "0", "3", "0.5"},
    {"lmNeutra", "T1", "0", "0", "0", "7", "1"},
};

struct Caso {
    const char* nome;
    TTipoNota tipo;
    int serie;  // 0: none
    bool contingencia;
    bool itens;
    std::vector<std::string> esperado;  // joined without separators
};

std::shared_ptr<INotaFiscalEx> Montar(const Caso& c) {
    auto nota = Cast<INotaFiscalEx>(TFactory::CreateEntity("NotaFiscalEx"));
    nota->SetTipoNota(c.tipo);
    auto filial = std::make_shared<TFilial>();
    filial->SetFilialId(2);
    filial->SetUf("SP");
    nota->SetFilial(filial);
    nota->SetNumLanc(77);
    if (c.serie) nota->SetSerieOp(TSerie::CreateWithValues({{"SeriesId", c.serie}}));
    if (c.contingencia) {
        nota->SetDataHoraContingencia(TDateTime::Encode(2016, 3, 1, 14, 0, 5));
        nota->SetMotivoContingencia("Sem rede");
    }
    if (c.itens)
        for (const auto& l : kLinhas) {
            auto item = std::make_shared<TNotaFiscalItemEx>();
            item->SetProduto(TProduto::CreateWithValues(
                {{"Lista", l.lista}, {"CodTotalFisc", l.totalizador}, {"SitTr", "060"}}));
            item->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.405"}}));
            item->SetAliqIcms(Currency::Parse(l.aliq));
            item->SetBaseCalcIcms(Currency::Parse(l.base));
            item->SetValorIcms(Currency::Parse(l.icms));
            item->SetBaseCalcIcmsSub(Currency::Parse(l.baseSt));
            item->SetSubstituicaoTributaria(Currency::Parse(l.st));
            nota->AdicionarItem(item);
        }
    // Whatever the document held before is replaced.
    nota->SetDadosAdicionais("antigo");
    nota->MontarDadosAdicionais();
    return nota;
}

TEST_F(DadosAdicionaisTest, TextLineByLineBySeriesKindAndContingency) {
    using enum TTipoNota;
    const std::string md5Venda = "MD5: 8E79F143DE4E6F0E17E14138F97203F7\r\n";
    const std::string contingencia =
        "Data/Hora da Contingência: 01/03/2016 14:00:05\r\nMotivo da Contingência: Sem rede";
    const Caso casos[] = {
        {"sem série nem operação", tnVendaConsumidor, 0, true, true, {""}},
        // Without a series only the fixed operation's remark is written, as
        // stored, with no break in front.
        {"sem série, com operação", tnDevolCliente, 0, true, true, {"  Obs da devolução  "}},
        {"sem série, venda", tnVenda, 0, true, false, {""}},
        {"constantes em ordem", tnVendaConsumidor, 10, false, true, {"Linha A\r\n", "Linha B\r\n"}},
        {"contingência na frente",
         tnVendaConsumidor,
         10,
         true,
         false,
         {contingencia, "\r\n", "Linha A\r\n", "Linha B\r\n"}},
        {"contingência sem linhas", tnVendaConsumidor, 13, true, false, {contingencia}},
        {"venda: MD5 e linha da venda",
         tnVenda,
         10,
         false,
         false,
         {md5Venda, "Filial: 2 Lançamento: 77\r\n", "Linha A\r\n", "Linha B\r\n"}},
        {"retido na devolução a fornecedor",
         tnDevolForn,
         11,
         false,
         true,
         {"Devolução\r\n", "B.C.  do ICMS Retido: 1.264,50\r\n", "Valor do ICMS Retido: 13,84\r\n",
          "ICMS Retido Antecipadamente nos termos do Art. 312 do RICMS /00 \r\n"}},
        {"retido só na devolução a fornecedor",
         tnVendaConsumidor,
         11,
         false,
         true,
         {"Devolução\r\n"}},
        {"retido sem base de ST", tnDevolForn, 11, false, false, {"Devolução\r\n"}},
        {"totais de ST e resumo por totalizador",
         tnVendaConsumidor,
         12,
         false,
         true,
         {"BC ST \"+\": 1.234,50    12,34       \r\n", "BC ST \"-\": 0,00        0,00        \r\n",
          "BC ST \"N\": 7,00        1,00        \r\n", "BC ST \"O\": 3,00        0,50        \r\n",
          "BC ST Tot: 1.244,50    13,84       \r\n",
          "T1 = 18,00% 003 Produto(s) B.Calc. 1.005,00 ICMS 2,40\r\n",
          "F  = 0,00% 001 Produto(s) B.Calc. 0,00 ICMS 0,00\r\n"}},
        // The remark follows the lines after one more break.
        {"linhas e operação",
         tnDevolCliente,
         10,
         false,
         false,
         {"Linha A\r\n", "Linha B\r\n", "\r\n", "  Obs da devolução  "}},
        {"observação em branco não entra",
         tnDevolForn,
         10,
         false,
         false,
         {"Linha A\r\n", "Linha B\r\n"}},
    };
    for (const auto& c : casos) {
        std::string esperado;
        for (const auto& parte : c.esperado) esperado += parte;
        EXPECT_EQ(Montar(c)->GetDadosAdicionais(), esperado) << c.nome;
    }
}

// The limit of an electronic series counts characters: 5000 accented
// letters (10000 bytes) pass, one more is refused.
TEST_F(DadosAdicionaisTest, LimitOfFiveThousandCharactersNotBytes) {
    const std::string limite = "Dados adicionais não pode conter mais que 5000 caracteres.";
    for (int n : {5000, 5001}) {
        auto nota = Cast<INotaFiscalEx>(TFactory::CreateEntity("NotaFiscalVenda"));
        auto filial = std::make_shared<TFilial>();
        filial->SetFilialId(2);
        nota->SetFilial(filial);
        nota->SetSerieOp(TSerie::CreateWithValues({{"SeriesId", 10}, {"UtilizarNfe", true}}));
        std::string texto;
        for (int i = 0; i < n; ++i) texto += "ç";
        nota->SetDadosAdicionais(texto);
        std::shared_ptr<IBaseList> mensagens;
        ASSERT_FALSE(nota->Validar(mensagens));  // the bare branch fails its own checks
        int vezes = 0;
        for (int i = 0; i < mensagens->GetCount(); ++i)
            vezes += Cast<IValidation>(mensagens->Get(i))->GetDescricao() == limite;
        EXPECT_EQ(vezes, n > 5000 ? 1 : 0) << n;
    }
}

}  // namespace
}  // namespace zel
