// The demo installation of db/demo.sql reads back through the loaders, so
// that a change to the data or to a loader cannot leave the demo broken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "branch/caixa_factory.h"
#include "branch/filial_config_nfe_dao.h"
#include "branch/filial_dao.h"
#include "branch/filial_nfce_dao.h"
#include "branch/registrar_filial.h"
#include "framework/settings/data_hora_utc.h"
#include "registers/banco_registers.h"
#include "registers/nfe_util_helper.h"
#include "registers/operacao_fiscal_dao.h"
#include "registers/serie_dao.h"

namespace zel {
namespace {

class DemoTest : public teste::BancoRegistersTest {
  protected:
    // Loads the demo data once for the whole suite, after registration, and every case reads that
    // same data. Loading branch 3 writes its repaired city id back into it.
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesFilial();
        banco_->CarregarDemo();
    }
};

TEST_F(DemoTest, BranchesLoadWithTheirCitiesAndSettings) {
    struct Caso {
        int filial;
        const char* uf;
        const char* ibge;
        bool matrizOuEscritorio;
        const char* webService;  // NFC-e emission, layout 3.10
    };
    // Branches 1 and 2 count as head office or office, and 3 and 4 as stores; all four are on
    // layout 3.10.
    for (const Caso c :
         {Caso{1, "PR", "4106902", true, "PR3"}, Caso{2, "PR", "4106902", true, "PR3"},
          Caso{3, "SP", "3550308", false, "SP3"}, Caso{4, "BA", "2927408", false, "BA3"}}) {
        auto f = TFilialDao::Carregar(c.filial);
        ASSERT_TRUE(f) << c.filial;
        ASSERT_TRUE(f->GetCidadeIBGE()) << c.filial;
        EXPECT_EQ(f->GetCidadeIBGE()->GetCodCidadeIbge(), c.ibge) << c.filial;
        EXPECT_EQ(f->GetUf(), c.uf);
        EXPECT_EQ(f->IsMatrizOuEscritorio(), c.matrizOuEscritorio) << c.filial;
        EXPECT_EQ(f->GetPsiNomEst(), "Farmácias Zel Comércio de Medicamentos Ltda");
        auto config = TFilialConfigNFeDao::Carregar(c.filial, true);
        EXPECT_EQ(config->GetVersaoNFe(), TVersaoNFe::vn310) << c.filial;
        // The web service is picked from the settings, the service and the state, so an SP store
        // on layout 3.10 gets SP3.
        EXPECT_EQ(TNFeUtilHelper::ObterWebService(*config, TTipoServicoNFe::EmissaoNfce, c.uf),
                  c.webService);
    }
    // Store 3 was stored without its city id: loading repaired the row.
    EXPECT_EQ(Valor("select cidade_id from filial where filial_id = 3"), "2");
    // One store in a state that observed daylight saving, one that did not.
    const TDateTime dezembro2015 = TDateTime::Encode(2015, 12, 9, 10);
    // Traced: in December 2015 São Paulo was on daylight saving, so its -03:00 offset became
    // -02:00, while Bahia stayed at -03:00.
    EXPECT_EQ(TDateTimeUTC::FusoHorario(TFilialDao::Carregar(3)->GetUf(), dezembro2015), "-02:00");
    EXPECT_EQ(TDateTimeUTC::FusoHorario(TFilialDao::Carregar(4)->GetUf(), dezembro2015), "-03:00");
}

TEST_F(DemoTest, StoresHaveNfceSettingsCashRegistersSeriesAndOperations) {
    // Both stores have IdentAmbiente 2 and a homologation CSC, and register 1 of each issues NFC-e
    // and passes the issuing rule.
    for (int loja : {3, 4}) {
        auto nfce = TFilialNFCeDao::Carregar(loja);
        ASSERT_TRUE(nfce) << loja;
        EXPECT_EQ(nfce->GetIdentAmbiente(), 2);
        EXPECT_FALSE(nfce->GetCscHomolog().empty());
        EXPECT_TRUE(TCaixaFactory::Obter(loja, 1)->GetIsEmissorNFCe()) << loja;
        EXPECT_TRUE(TCaixaFactory::Obter(loja, 1)->RegraEmissaoCaixa()) << loja;
    }
    EXPECT_EQ(TFilialNFCeDao::Carregar(3)->GetCaminhoCopiaSeguranca(), "C:\\NFCe");
    // Store 4 keeps its backups in its own subfolder, while store 3 uses the plain default.
    EXPECT_EQ(TFilialNFCeDao::Carregar(4)->GetCaminhoCopiaSeguranca(), "C:\\NFCe\\Salvador");
    // The installation's branch has settings too: the window's start-up needs them.
    EXPECT_NE(TFilialNFCeDao::Carregar(1), nullptr);
    EXPECT_TRUE(TCaixaFactory::Obter(4, 2)->PossuiSAT());

    // The consumer-sale series is model 65, and series 3 points at series 2 as its shared series.
    auto serie = TSerieDao::ObterPorTipoNota(TTipoNota::tnVendaConsumidor);
    ASSERT_TRUE(serie);
    EXPECT_EQ(serie->GetModelo(), "65");
    auto compartilhada = TSerieDao::ObterPorId(3);
    ASSERT_TRUE(compartilhada && compartilhada->GetSerieCompartilhada());
    EXPECT_EQ(compartilhada->GetSerieCompartilhada()->GetSeriesId(), 2);

    // Fiscal operation 1 must carry CFOP 5.405 as its GetCFOPDentro and have two items.
    auto op = TOperacaoFiscalDao::ObterPorId(1);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->GetCFOPDentro()->GetCodigo(), "5.405");
    EXPECT_EQ(op->GetItens()->GetCount(), 2);
}

}  // namespace
}  // namespace zel
