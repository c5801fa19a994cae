#include <gtest/gtest.h>

#include "banco_registers.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/cfop_dao.h"
#include "registers/operacao_fiscal_dao.h"
#include "registers/operacao_fiscal_det_intf.h"
#include "registers/operacao_fiscal_helper.h"
#include "registers/registrar_registers.h"
#include "registers/serie_dao.h"

namespace zel {
namespace {

class RegistersDaoTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesRegisters();
        Sql("insert into cfop (cfop_id, codigo, descricao, aplicacao, operacao_nota, apagado)"
            " values (1, '5.102', 'Venda de mercadoria adquirida de terceiros', 'Vendas',"
            " 'S', 'N'),"
            " (2, '6.102', 'Venda interestadual: São Paulo, Paraná', null, null, 'X'),"
            " (3, '5.405', 'Apagado', '', 'S', 'S'),"
            " (4, '5.929', null, null, null, 'N')");
    }
};

TEST_F(RegistersDaoTest, CfopByIdAndByCode) {
    auto c = TCFOPDao::ObterPorId(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetCodigo(), "5.102");
    EXPECT_EQ(c->GetDescricao(), "Venda de mercadoria adquirida de terceiros");
    EXPECT_EQ(c->GetAplicacao(), "Vendas");
    EXPECT_EQ(c->GetOperacaoNota(), "S");
    // Only "S" deletes: another mark still counts; accents survive the round trip.
    auto outro = TCFOPDao::ObterPorCodigo("6.102");
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->GetCfopId(), 2);
    EXPECT_EQ(outro->GetDescricao(), "Venda interestadual: São Paulo, Paraná");
    EXPECT_EQ(outro->GetAplicacao(), "");  // NULL
    EXPECT_EQ(TCFOPDao::ObterPorId(3), nullptr);
    EXPECT_EQ(TCFOPDao::ObterPorCodigo("5.405"), nullptr);
    EXPECT_EQ(TCFOPDao::ObterPorId(99), nullptr);
    EXPECT_EQ(TCFOPDao::ObterPorCodigo("5.102' or '1'='1"), nullptr);
}

class SeriesTest : public RegistersDaoTest {
  protected:
    void SetUp() override {
        RegistersDaoTest::SetUp();
        Sql("delete from series;"
            "insert into series (series_id, serie, numnota, modelo, operacao_nota, utilizar_nfe,"
            " seriecompartilha_id, cfop_id, calc_subst_trib, st_pmc, cst, cst_pis, cst_cofins,"
            " apagado) values"
            " (10, '1', 1200, '65', 'F', 'S', 11, 1, 'S', 's', '060', '01', '01', 'N'),"
            " (11, '2', 500, '55', 'V', 'N', null, null, null, null, null, null, null, 'N'),"
            " (12, '3', 7, '65', 'E', 'S', 0, 99, 'N', 'N', '', '', '', 'S'),"
            " (20, 'A', 1, '65', 'O', 'S', 21, null, 'N', 'N', '', '', '', 'N'),"
            " (21, 'B', 1, '65', 'O', 'S', 22, null, 'N', 'N', '', '', '', 'N'),"
            " (22, 'C', 1, '65', 'O', 'S', 20, null, 'N', 'N', '', '', '', 'N'),"
            " (30, 'Z', 1, '65', 'O', 'S', 30, null, 'N', 'N', '', '', '', 'N')");
    }
};

TEST_F(SeriesTest, LoadsWithItsCfopAndSharedSeries) {
    auto s = TSerieDao::ObterPorId(10);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetSerie(), "1");
    EXPECT_EQ(s->GetNumNota(), 1200);
    EXPECT_EQ(s->GetModelo(), "65");
    EXPECT_EQ(s->GetOperacaoNota(), TTipoNota::tnVendaConsumidor);
    EXPECT_TRUE(s->GetUtilizarNfe());
    EXPECT_TRUE(s->GetCalcSubstTrib());
    EXPECT_FALSE(s->GetST_PMC());  // "s" is not "S"
    EXPECT_EQ(s->GetCST(), "060");
    ASSERT_TRUE(s->GetCfop());
    EXPECT_EQ(s->GetCfop()->GetCodigo(), "5.102");
    auto compartilhada = s->GetSerieCompartilhada();
    ASSERT_TRUE(compartilhada);
    EXPECT_EQ(compartilhada->GetSeriesId(), 11);
    EXPECT_EQ(compartilhada->GetNumNota(), 500);
    // NULL columns read as empty, false and no related record.
    EXPECT_FALSE(compartilhada->GetUtilizarNfe());
    EXPECT_EQ(compartilhada->GetCfop(), nullptr);
    EXPECT_EQ(compartilhada->GetSerieCompartilhada(), nullptr);
    EXPECT_EQ(compartilhada->GetCST(), "");
    EXPECT_EQ(TSerieDao::ObterPorId(12), nullptr);  // apagado = "S"
    EXPECT_EQ(TSerieDao::ObterPorId(404), nullptr);
}

TEST_F(SeriesTest, ASharedChainThatComesBackStopsWithAnErrorNamingTheSeries) {
    struct Caso {
        int id;
        const char* cadeia;
    };
    for (const Caso c : {Caso{20, "20 -> 21 -> 22 -> 20"}, Caso{21, "21 -> 22 -> 20 -> 21"},
                         Caso{30, "30 -> 30"}}) {
        try {
            (void)TSerieDao::ObterPorId(c.id);
            ADD_FAILURE() << "a cycle must raise: " << c.cadeia;
        } catch (const Exception& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.cadeia), std::string::npos) << m;
            EXPECT_NE(m.find("A série"), std::string::npos) << m;
        }
    }
}

TEST_F(SeriesTest, ByKindOfDocument) {
    struct Caso {
        TTipoNota tipo;
        int esperado;  // 0: none
    };
    for (const Caso c : {Caso{TTipoNota::tnVendaConsumidor, 10}, Caso{TTipoNota::tnVenda, 11},
                         Caso{TTipoNota::tnEntrada, 0}, Caso{TTipoNota::tnPerda, 0}}) {
        auto s = TSerieDao::ObterPorTipoNota(c.tipo);
        EXPECT_EQ(s ? s->GetSeriesId() : 0, c.esperado) << static_cast<int>(c.tipo);
    }
}

TEST_F(SeriesTest, GivingANumberBackLowersTheCounterOnlyWhenItIsTheLastOne) {
    struct Caso {
        int numnota, documento, depois;
        bool devolveu;
    };
    for (const Caso c : {Caso{1200, 1200, 1199, true}, Caso{1201, 1200, 1201, false}}) {
        Sql("update series set numnota = " + std::to_string(c.numnota) +
            ", lojas_leram = null where series_id = 11");
        EXPECT_EQ(TSerieDao::DevolverNumero(11, c.documento), c.devolveu);
        EXPECT_EQ(Valor("select numnota from series where series_id = 11"),
                  std::to_string(c.depois));
        EXPECT_EQ(Valor("select lojas_leram from series where series_id = 11"),
                  c.devolveu ? TConfigSistemaZEL::LojasLeram() : "<null>");
    }
    // The other series are left alone.
    EXPECT_EQ(Valor("select numnota from series where series_id = 10"), "1200");
}

class OperacoesFiscaisTest : public RegistersDaoTest {
  protected:
    void SetUp() override {
        RegistersDaoTest::SetUp();
        Sql("delete from operacoes_fiscais; delete from operacoes_fiscais_det;"
            " delete from operacoes_fiscais_fixas;"
            "insert into operacoes_fiscais values (5, 'Venda ao consumidor', 'Venda de"
            " mercadoria', 's', 'S', 'N', 'o', 'Obs: ICMS retido anteriormente', '01', '01', 1,"
            " 2, '060', '500', 'N', 'S', 'S', 's', 'c', 'C', 'N', 'S', 'N'),"
            " (6, null, null, null, null, null, null, null, null, null, null, null, null, null,"
            " null, null, null, null, null, null, null, null, 'N'),"
            " (7, 'Apagada', '', 'E', '', '', '', '', '', '', 0, 0, '', '', '', '', '', '', '',"
            " '', '', '', 'S');"
            "insert into operacoes_fiscais_det (operacoes_fiscais_id, cst, csosn, cfop_id_dentro,"
            " cfop_id_fora, apagado) values (5, '060', '', 1, 2, 'N'), (5, '', '500', 4, 0, 'N'),"
            " (5, '040', '', 1, 1, 'S')");
    }
};

TEST_F(OperacoesFiscaisTest, LoadsWithCfopsAndDetails) {
    auto op = TOperacaoFiscalDao::ObterPorId(5);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->GetDescricao(), "Venda ao consumidor");
    EXPECT_EQ(op->GetTipo(), TTipoOperacao::toSaida);  // "s", ignoring case
    EXPECT_TRUE(op->GetTribICMS());
    EXPECT_FALSE(op->GetTribICMSST());
    EXPECT_EQ(op->GetValorNaoTributado(), TValorNaoTributado::vntOutras);
    EXPECT_EQ(op->GetObsFiscal(), "Obs: ICMS retido anteriormente");
    EXPECT_EQ(op->GetCst(), "060");
    EXPECT_EQ(op->GetCsosn(), "500");
    EXPECT_TRUE(op->GetEmissaoPropria());
    EXPECT_FALSE(op->GetTribCOFINS());  // "s"
    EXPECT_EQ(op->GetTipoDestinatario(), TTipoDestinatario::tdCliente);
    EXPECT_EQ(op->GetTipoPreco(), TTipoPreco::tpPrecoFabrica);
    EXPECT_TRUE(op->GetOperacaoForaEstado());
    ASSERT_TRUE(op->GetCFOPDentro());
    EXPECT_EQ(op->GetCFOPDentro()->GetCodigo(), "5.102");
    ASSERT_TRUE(op->GetCFOPFora());
    EXPECT_EQ(op->GetCFOPFora()->GetCodigo(), "6.102");
    ASSERT_EQ(op->GetItens()->GetCount(), 2);  // the deleted detail is left out
    auto det = Cast<IOperacaoFiscalDet>(op->GetItens()->Get(1));
    EXPECT_EQ(det->GetCSOSN(), "500");
    EXPECT_EQ(det->GetCodigoSituacao(), "500");
    EXPECT_EQ(det->GetCFOPDentro()->GetCodigo(), "5.929");
    EXPECT_EQ(det->GetCFOPFora(), nullptr);
    EXPECT_EQ(det->GetOperacaoFiscal(), op);
}

TEST_F(OperacoesFiscaisTest, NullColumnsNoDetailsAndDeletedRows) {
    auto op = TOperacaoFiscalDao::ObterPorId(6);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->GetTipo(), TTipoOperacao::toEntrada);
    EXPECT_EQ(op->GetValorNaoTributado(), TValorNaoTributado::vntNenhum);
    EXPECT_EQ(op->GetTipoDestinatario(), TTipoDestinatario::tdNenhum);
    EXPECT_EQ(op->GetTipoPreco(), TTipoPreco::tpPreco1);
    EXPECT_EQ(op->GetCFOPDentro(), nullptr);
    ASSERT_TRUE(op->GetItens());
    EXPECT_EQ(op->GetItens()->GetCount(), 0);
    EXPECT_EQ(TOperacaoFiscalDao::ObterPorId(7), nullptr);
    EXPECT_EQ(TOperacaoFiscalDao::ObterPorId(404), nullptr);
}

TEST_F(OperacoesFiscaisTest, StoredLettersOfAnOperation) {
    EXPECT_EQ(LetraParaTipoOperacao("E"), TTipoOperacao::toEntrada);
    EXPECT_EQ(LetraParaTipoOperacao("X"), TTipoOperacao::toEntrada);
    EXPECT_EQ(LetraParaValorNaoTributado("i"), TValorNaoTributado::vntIsento);
    EXPECT_EQ(LetraParaTipoDestinatario("f"), TTipoDestinatario::tdFornecedor);
    for (const auto& [letra, tipo] :
         {std::pair{"1", TTipoPreco::tpPreco1}, std::pair{"2", TTipoPreco::tpPreco2},
          std::pair{"3", TTipoPreco::tpPreco3}, std::pair{"c", TTipoPreco::tpPrecoFabrica},
          std::pair{"4", TTipoPreco::tpPreco1}, std::pair{"", TTipoPreco::tpPreco1}})
        EXPECT_EQ(LetraParaTipoPreco(letra), tipo) << letra;
}

TEST_F(OperacoesFiscaisTest, FixedOperationOfThisInstallationsBranch) {
    struct Caso {
        const char* linhas;  // rows of operacoes_fiscais_fixas
        bool existe;
    };
    const Caso casos[] = {
        {"", false},
        {"(2, 15, 5, 'N')", true},
        {"(2, 15, 5, 'S')", false},                  // deleted
        {"(2, 15, 0, 'N')", false},                  // id 0
        {"(2, 15, 404, 'N')", false},                // no such operation
        {"(2, 15, 7, 'N')", false},                  // the operation is deleted
        {"(3, 15, 5, 'N'), (2, 4, 5, 'N')", false},  // other branch, other kind
        {"(2, 15, 5, 'x')", true},                   // only "S" deletes
    };
    for (const Caso& c : casos) {
        Sql("delete from operacoes_fiscais_fixas");
        if (*c.linhas) Sql(std::string("insert into operacoes_fiscais_fixas values ") + c.linhas);
        EXPECT_EQ(TOperacaoFiscalHelper::ExisteOperacaoFixa(), c.existe) << c.linhas;
    }
    Sql("delete from operacoes_fiscais_fixas; insert into operacoes_fiscais_fixas values"
        " (2, 15, 5, 'N')");
    auto op = TOperacaoFiscalHelper::ObterOperacaoFixa(TTipoNota::tnVendaConsumidor);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->GetOperacoesFiscaisID(), 5);
}

TEST(CfopDevolucaoConsignacao, ByKindAndCode) {
    struct Caso {
        TTipoNota tipo;
        const char* cfop;
        bool esperado;
    };
    for (const Caso c :
         {Caso{TTipoNota::tnVenda, "5.918", true}, Caso{TTipoNota::tnVenda, "6.919", true},
          Caso{TTipoNota::tnVenda, "5.102", false}, Caso{TTipoNota::tnVenda, "5918", false},
          Caso{TTipoNota::tnVendaConsumidor, "5.919", true},
          Caso{TTipoNota::tnVendaEmpresa, "5.102", true},
          Caso{TTipoNota::tnVendaEmpresa, "", true}})
        EXPECT_EQ(TOperacaoFiscalHelper::CfopDevolucaoConsignacao(c.tipo, c.cfop), c.esperado)
            << c.cfop;
}

}  // namespace
}  // namespace zel
