#include <gtest/gtest.h>

#include "branch/filial_config_nfe_dao.h"
#include "branch/filial_config_nfe_helper.h"
#include "branch/registrar_filial.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/banco_registers.h"
#include "registers/nfe_util_helper.h"

namespace zel {
namespace {

class FilialConfigNFeTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesFilial();
    }
    void SetUp() override {
        BancoRegistersTest::SetUp();
        Sql("delete from filial_config_nfe; delete from filial; delete from filial_config_fiscais");
    }
    static std::string Coluna(const std::string& coluna, int filial) {
        return Valor("select " + coluna +
                     " from filial_config_nfe where filial_id = " + std::to_string(filial));
    }
};

TEST_F(FilialConfigNFeTest, ARowIsReadAsStored) {
    Sql("insert into filial_config_nfe values (3, 2, 77, '3.10', 2, 'S', 'N', 'S', 'N', 45,"
        " 'Frase São João', 'S', 1, 15, 'S', 's', 'S', 'S', 'N', null, 'N')");
    auto c = TFilialConfigNFeDao::Carregar(3, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetFilialId(), 3);
    EXPECT_EQ(c->GetAmbienteNFe(), 2);
    EXPECT_EQ(c->GetNumNotaHomolog(), 77);
    EXPECT_EQ(c->GetVersaoNFe(), TVersaoNFe::vn310);
    EXPECT_EQ(c->GetTipoDanfe(), 2);
    EXPECT_TRUE(c->GetAguardarRetNFe());
    EXPECT_TRUE(c->GetContingenciaScan());
    EXPECT_FALSE(c->GetContingenciaSvc());
    EXPECT_EQ(c->GetTempoAguardarRetNFe(), 45);
    EXPECT_EQ(c->GetFraseNFe(), "Frase São João");
    EXPECT_EQ(c->GetTipoNomeFilial(), 1);
    EXPECT_EQ(c->GetQtdDiasAvisoVencCertif(), 15);
    EXPECT_FALSE(c->GetImpDanfeAlfabetica());  // "s"
    EXPECT_TRUE(c->GetIdentContador());
    EXPECT_TRUE(c->GetEnviarCest());
    EXPECT_FALSE(c->GetBloqVndCnpjRemDestIgual());
    EXPECT_EQ(Valor("select count(*) from filial_config_nfe"), "1");  // nothing written
}

TEST_F(FilialConfigNFeTest, VersionAndCodesReadAndWrittenBack) {
    struct Caso {
        const char* versao;
        const char* danfe;
        const char* nome;
        TVersaoNFe lida;
        int tipoDanfe, tipoNome;
        const char* gravada;
    };
    const Caso casos[] = {
        {"'3.10'", "1", "0", TVersaoNFe::vn310, 1, 0, "3.10"},
        {"'3.1'", "2", "1", TVersaoNFe::vn200, 2, 1, "2.00"},
        {"'2.00'", "3", "2", TVersaoNFe::vn200, 1, 0, "2.00"},
        {"NULL", "NULL", "NULL", TVersaoNFe::vn200, 1, 0, "2.00"},
    };
    for (const Caso& c : casos) {
        Sql(std::string("delete from filial_config_nfe; insert into filial_config_nfe"
                        " (filial_id, versao_nfe, tipo_danfe, tipo_nome_filial, apagado) values"
                        " (3, ") +
            c.versao + ", " + c.danfe + ", " + c.nome + ", 'N')");
        auto cfg = TFilialConfigNFeDao::Carregar(3, true);
        EXPECT_EQ(cfg->GetVersaoNFe(), c.lida) << c.versao;
        EXPECT_EQ(cfg->GetTipoDanfe(), c.tipoDanfe) << c.danfe;
        EXPECT_EQ(cfg->GetTipoNomeFilial(), c.tipoNome) << c.nome;
        EXPECT_TRUE(TFilialConfigNFeDao::Gravar(*cfg));
        EXPECT_EQ(Coluna("versao_nfe", 3), c.gravada) << c.versao;
    }
}

TEST_F(FilialConfigNFeTest, WithoutARowItIsBuiltFromTheOlderColumnsAndInserted) {
    Sql("insert into filial (filial_id, nfe_tp_amb, versao_nfe, tipo_danfe, aguardar_ret_nfe,"
        " imprimir_pmc_danfe, tempo_aguardar_ret_nfe, frase_nfe, imp_danfe_alfabetica,"
        " nfe_amb_conting) values (3, 1, '3', 2, 'S', 'N', 20, 'Obrigado, volte sempre!', 'S',"
        " 'S'), (4, 2, '2', 1, 'N', 'S', 0, null, null, null);"
        "insert into filial_config_fiscais (filial_id, num_nota_homolog, habilitar_manif_dest,"
        " nfe_nome_filial) values (3, 12, 'S', 1)");
    auto c = TFilialConfigNFeDao::Carregar(3, true);
    EXPECT_EQ(c->GetFilialId(), 3);
    EXPECT_EQ(c->GetAmbienteNFe(), 1);
    EXPECT_EQ(c->GetNumNotaHomolog(), 12);
    EXPECT_EQ(c->GetVersaoNFe(), TVersaoNFe::vn310);
    EXPECT_EQ(c->GetTipoDanfe(), 2);
    EXPECT_TRUE(c->GetAguardarRetNFe());
    EXPECT_EQ(c->GetTempoAguardarRetNFe(), 20);
    EXPECT_EQ(c->GetFraseNFe(), "Obrigado, volte sempre!");
    EXPECT_TRUE(c->GetImpDanfeAlfabetica());
    EXPECT_TRUE(c->GetContingenciaScan());
    EXPECT_FALSE(c->GetContingenciaSvc());
    EXPECT_TRUE(c->GetHabilitarManifDest());
    EXPECT_EQ(c->GetTipoNomeFilial(), 1);
    EXPECT_EQ(c->GetQtdDiasAvisoVencCertif(), 30);
    EXPECT_TRUE(c->GetEnviarNFeModoSincrono());
    EXPECT_FALSE(c->GetIdentContador());
    // Written with Gravar: read back the next time as a row.
    EXPECT_EQ(Coluna("versao_nfe", 3), "3.10");
    EXPECT_EQ(Coluna("apagado", 3), "N");
    EXPECT_EQ(Coluna("lojas_leram", 3), TConfigSistemaZEL::LojasLeram());
    EXPECT_EQ(Coluna("qtd_dias_aviso_venc_certif", 3), "30");
    EXPECT_EQ(TFilialConfigNFeDao::Carregar(3, true)->ToXML(), c->ToXML());

    // Without filial_config_fiscais: "N" and 0.
    auto d = TFilialConfigNFeDao::Carregar(4, true);
    EXPECT_FALSE(d->GetHabilitarManifDest());
    EXPECT_EQ(d->GetTipoNomeFilial(), 0);
    EXPECT_EQ(d->GetVersaoNFe(), TVersaoNFe::vn200);
    EXPECT_EQ(d->GetFraseNFe(), "");
    EXPECT_FALSE(d->GetContingenciaScan());
}

TEST_F(FilialConfigNFeTest, ABranchWithNoRowsAnywhereGetsZerosAndTheFixedValues) {
    auto c = TFilialConfigNFeDao::Carregar(9, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetFilialId(), 9);
    EXPECT_EQ(c->GetAmbienteNFe(), 0);
    EXPECT_EQ(c->GetFraseNFe(), "");
    EXPECT_FALSE(c->GetAguardarRetNFe());
    EXPECT_EQ(c->GetQtdDiasAvisoVencCertif(), 30);
    EXPECT_TRUE(c->GetEnviarNFeModoSincrono());
    EXPECT_EQ(Coluna("enviar_nfe_modo_sincrono", 9), "S");
}

TEST_F(FilialConfigNFeTest, UnlessToldOtherwiseTheLocalBranchIsBuilt) {
    // CodLogica of the local settings is branch 2.
    Sql("insert into filial (filial_id, frase_nfe) values (2, 'Filial local'),"
        " (5, 'Outra filial')");
    auto c = TFilialConfigNFeDao::Carregar(5, false);
    EXPECT_EQ(c->GetFilialId(), kFilialLocal);
    EXPECT_EQ(c->GetFraseNFe(), "Filial local");
    EXPECT_EQ(TFilialConfigNFeHelper::TipoNomeFilialLogica(), 0);
    EXPECT_EQ(TFilialConfigNFeHelper::VersaoNFeFilialLogica(), TVersaoNFe::vn200);
}

TEST_F(FilialConfigNFeTest, ADeletedRowIsRebuiltAndItsRowUpdated) {
    Sql("insert into filial (filial_id, frase_nfe, versao_nfe) values (3, 'Nova', '3');"
        "insert into filial_config_nfe (filial_id, frase_nfe, apagado) values (3, 'Velha', 'S')");
    auto c = TFilialConfigNFeDao::Carregar(3, true);
    EXPECT_EQ(c->GetFraseNFe(), "Nova");
    EXPECT_EQ(Valor("select count(*) from filial_config_nfe"), "1");
    EXPECT_EQ(Coluna("frase_nfe", 3), "Nova");
    EXPECT_EQ(Coluna("apagado", 3), "N");
}

TEST_F(FilialConfigNFeTest, SavingFailsQuietly) {
    auto c = TFilialConfigNFeHelper::CriarDasColunasAntigas(3);
    c->SetFraseNFe(std::string(300, 'x'));  // longer than the column: the server refuses it
    const bool gravou = TFilialConfigNFeDao::Gravar(*c);
    if (gravou) {
        // A server that truncates instead of refusing still wrote exactly one row.
        EXPECT_EQ(Valor("select count(*) from filial_config_nfe"), "1");
    }
    DefinirDmGerente(std::make_unique<TdmGerente>());  // not connected
    EXPECT_FALSE(TFilialConfigNFeDao::Gravar(*c));
}

TEST_F(FilialConfigNFeTest, WebServiceChoiceFromTheBranchConfiguration) {
    Sql("delete from nfe_util_uf_ws; insert into nfe_util_uf_ws (uf, ws_emissao_nfce,"
        " ws_contingencia_svc, ws_contingencia_scan) values ('PR', 'PR', 'SVC-RS', 'SCAN')");
    Sql("insert into filial_config_nfe (filial_id, versao_nfe, contingencia_svc, apagado)"
        " values (3, '3.10', 'N', 'N'), (4, '3.10', 'S', 'N')");
    EXPECT_EQ(TNFeUtilHelper::ObterWebService(*TFilialConfigNFeDao::Carregar(3, true),
                                              TTipoServicoNFe::EmissaoNfce, "PR"),
              "PR3");
    EXPECT_EQ(TNFeUtilHelper::ObterWebService(*TFilialConfigNFeDao::Carregar(4, true),
                                              TTipoServicoNFe::EmissaoNfce, "PR"),
              "SVC-RS");
}

}  // namespace
}  // namespace zel
