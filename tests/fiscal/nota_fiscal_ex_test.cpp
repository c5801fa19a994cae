// A new document takes the authority's open contingency of this
// installation's branch; a loaded one keeps what its row says.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "banco_fiscal.h"
#include "branch/nfe_contingencia_svc_helper.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/entity/factory.h"

namespace zel {
namespace {

class ContingenciaNaConstrucaoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into filial (filial_id, nome, cgc, uf, nfe_amb_conting) values"
            " (2, 'Loja', '11222333000181', 'SP', 'N'), (3, 'Outra', '11222333000181', 'SP',"
            " 'S')");
    }
    // The branch's NF-e configuration row, or none when scan is null.
    static void Configuracao(const char* scan, const char* svc) {
        Sql("delete from filial_config_nfe");
        if (scan != nullptr)
            Sql(std::string("insert into filial_config_nfe (filial_id, versao_nfe,"
                            " contingencia_scan, contingencia_svc, apagado) values (2, '3.10', '") +
                scan + "', '" + svc + "', 'N')");
    }
    static void Periodos(const std::string& valores) {
        Sql("delete from nfe_periodo_conting");
        if (!valores.empty())
            Sql("insert into nfe_periodo_conting (filial_id, inicio, finalizado) values " +
                valores);
    }
};

const TDateTime kAberto = TDateTime::Encode(2026, 12, 2, 8, 0, 0);

TEST_F(ContingenciaNaConstrucaoTest, OpenPeriodOnlyWhenScanOrSvcIsSet) {
    // Two open periods (the newest wins) and a newer one already closed.
    const std::string tres =
        "(2, '2026-12-01 09:30:00', 'N'), (2, '2026-12-02 08:00:00', 'N'),"
        " (2, '2026-12-03 07:00:00', 'S')";
    struct Caso {
        const char* nome;
        const char* scan;  // nullptr: no configuration row
        const char* svc;
        std::string periodos;
        bool aberta;
    } casos[] = {
        {"sem contingencia configurada", "N", "N", tres, false},
        {"SCAN", "S", "N", tres, true},
        {"SVC", "N", "S", tres, true},
        {"SCAN e SVC", "S", "S", tres, true},
        {"SCAN sem periodo aberto", "S", "N", "(2, '2026-12-03 07:00:00', 'S')", false},
        {"SCAN sem periodo algum", "S", "N", "", false},
        // "s" is not "S": flags are true only for exactly "S".
        {"flag minuscula", "s", "N", tres, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Configuracao(c.scan, c.svc);
        Periodos(c.periodos);
        const ContingenciaSefaz r = TNFeContingenciaSVCHelper::ContingenciaAberta();
        for (const char* nome : {"NotaFiscalEx", "NotaFiscalVenda", "NotaFiscalVendaConsumidor"}) {
            SCOPED_TRACE(nome);
            const auto nota = Cast<INotaFiscalEx>(TFactory::CreateEntity(nome));
            if (c.aberta) {
                EXPECT_EQ(nota->GetDataHoraContingencia(), kAberto);
                EXPECT_EQ(nota->GetMotivoContingencia(), "Contingência estabelecida pela SEFAZ");
            } else {
                EXPECT_TRUE(nota->GetDataHoraContingencia().IsZero());
                EXPECT_EQ(nota->GetMotivoContingencia(), "");
            }
        }
        EXPECT_EQ(r.Inicio, c.aberta ? kAberto : TDateTime());
    }
}

// Without a row of its own, the local branch's configuration is built from
// the older columns of filial (nfe_amb_conting is the SCAN switch).
TEST_F(ContingenciaNaConstrucaoTest, ConfigurationOfTheLocalBranchFromTheOlderColumns) {
    Periodos("(3, '2026-12-02 08:00:00', 'N')");
    struct Caso {
        int filialLocal;
        bool aberta;
    } casos[] = {{2, false}, {3, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filialLocal);
        Configuracao(nullptr, nullptr);
        amb_.FilialDoIni(c.filialLocal);
        const auto nota = Cast<INotaFiscalEx>(TFactory::CreateEntity("NotaFiscalVendaConsumidor"));
        EXPECT_EQ(nota->GetDataHoraContingencia(), c.aberta ? kAberto : TDateTime());
        EXPECT_EQ(nota->GetMotivoContingencia().empty(), !c.aberta);
    }
}

// A loaded document is issued already: both fields come from its row, and
// the load does not ask for the open period.
TEST_F(ContingenciaNaConstrucaoTest, LoadedDocumentKeepsItsRowAndAsksNothing) {
    Configuracao("S", "N");
    Periodos("(2, '2026-12-02 08:00:00', 'N')");
    Sql("insert into nota_fiscal (nota_fiscal_id, filial_id, tipo_nota, data_hora_contingencia,"
        " motivo_contingencia) values (91, 2, 'F', null, null), (92, 2, 'F',"
        " '2026-11-30 10:00:00', 'SEM REDE')");
    const auto vazia = TNotaFiscalExDao::Carregar(91, 2);
    ASSERT_TRUE(vazia);
    EXPECT_TRUE(vazia->GetDataHoraContingencia().IsZero());
    EXPECT_EQ(vazia->GetMotivoContingencia(), "");
    const auto propria = TNotaFiscalExDao::Carregar(92, 2);
    ASSERT_TRUE(propria);
    EXPECT_EQ(propria->GetDataHoraContingencia(), TDateTime::Encode(2026, 11, 30, 10, 0, 0));
    EXPECT_EQ(propria->GetMotivoContingencia(), "SEM REDE");

    // The suspension is for its own scope and thread only.
    {
        const TNFeContingenciaSVCHelper::SemConsulta semConsulta;
        EXPECT_TRUE(TNFeContingenciaSVCHelper::ContingenciaAberta().Motivo.empty());
    }
    EXPECT_EQ(TNFeContingenciaSVCHelper::ContingenciaAberta().Inicio, kAberto);
}

}  // namespace
}  // namespace zel
