#include "branch/filial_dao.h"

#include <gtest/gtest.h>

#include "branch/map_types_filiais.h"
#include "branch/registrar_filial.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/banco_registers.h"

namespace zel {
namespace {

class FilialDaoTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesFilial();
        Sql("insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf) values"
            " (1, 'São Paulo', '3550308', 'SP'), (2, 'Curitiba', '4106902', 'PR'),"
            " (3, 'Paranaguá', '4118204', 'PR');"
            "insert into cidades (uf, cod_mun, nome_mun, nome_distr) values"
            " (41, '4118204', 'Paranagua', 'Paranagua'), (41, '4106902', 'Curitiba', 'Curitiba')");
    }
    void SetUp() override {
        BancoRegistersTest::SetUp();
        Sql("delete from filial");
    }
    // A branch row with the given columns (names and SQL values).
    static void Filial(int id, const std::string& colunas, const std::string& valores) {
        Sql("insert into filial (filial_id" + (colunas.empty() ? "" : ", " + colunas) +
            ") values (" + std::to_string(id) + (valores.empty() ? "" : ", " + valores) + ")");
    }
};

TEST_F(FilialDaoTest, LoadsEveryColumn) {
    Filial(3,
           "vender_lotes_recentes, nome, ender, numero, bairro, cidade, uf, cep, cgc, inscr,"
           " telefone, cidade_id, nfe_tp_amb, versao_nfe, nfe_amb_conting, cod_regime_tribut,"
           " aliq_pis, aliq_cofins, imp_transf, tempo_aguardar_ret_nfe, tipo_danfe, ind_perfil,"
           " reduz, nome_cont, numero_cont, cidade_cont, uf_cont, cidade_cont_id, tipo_filial,"
           " codigo_ims, email_nfe, senha_email_nfe, porta_email_nfe, utiliza_ssl_tls,"
           " escritorio, cod_inc_trib, ind_apro_cred, ind_reg_cum, financeiro,"
           " relreceberunificado, tipo_receber, ext_juros, salto, viasrecibo, psi_nomest",
           "'S', 'Drogaria <São> João', 'Av. Paulista', 1578, 'Bela Vista', 'São Paulo', 'SP',"
           " '01310-200', '11.222.333/0001-81', '110042490114', '(11) 3333-4444', 1, 2, '3', 'N',"
           " 'LP', 1.6500, 7.6000, 'nf', 30, 1, 'B', 'Paulista', 'Contábil Ltda', 12,"
           " 'Santos', 'SP', 2, 'CD', 4321, 'nfe@drogaria.com.br', 'segredo', 587, 'S', 'N',"
           " 2, 2, 3, 'S', 'c', 'por cupom', 'N', 5, 2, 'Drogaria São João Ltda. <ME>'");
    auto f = TFilialDao::Carregar(3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetFilialId(), 3);
    EXPECT_EQ(f->GetVenderLotes(), "S");
    EXPECT_EQ(f->GetNome(), "Drogaria São João");  // angle brackets removed, nothing else
    EXPECT_EQ(f->GetPsiNomEst(), "Drogaria São João Ltda. ME");
    EXPECT_EQ(f->GetNumero(), 1578);
    EXPECT_EQ(f->GetCidade(), "São Paulo");
    EXPECT_EQ(f->GetCgc(), "11.222.333/0001-81");
    EXPECT_EQ(f->GetNFeTipoAmb(), 2);
    EXPECT_EQ(f->GetVersaoNFe(), "3");
    EXPECT_EQ(f->GetRegimeTrib(), TRegimeTrib::rtLucroPresumido);
    EXPECT_TRUE(f->IsRegimeNormal());
    EXPECT_FALSE(f->IsSimplesNacional());
    EXPECT_EQ(f->GetAliqPis(), Currency::Parse("1.65"));
    EXPECT_EQ(f->GetAliqCofins(), Currency::Parse("7.6"));
    EXPECT_EQ(f->GetImpTransf(), TImpTransf::itNF);
    EXPECT_EQ(f->GetIndPerfil(), TPerfilApresentacao::paB);
    EXPECT_EQ(f->GetTipoFilial(), TTipoFilial::tfCentroDistribuicao);
    EXPECT_EQ(f->GetCodigoIMS(), 4321);
    EXPECT_EQ(f->GetSenhaEmailNfe(), "segredo");
    EXPECT_EQ(f->GetPortaEmailNfe(), 587);
    EXPECT_TRUE(f->GetCryptEmailNfe());
    EXPECT_EQ(f->GetCodIncTrib(), TIndicadorIncidenciaTributaria::iitRegimeCumulativo);
    EXPECT_EQ(f->GetIndAproCred(), TIndicadorApropriacaoCreditos::iacRateioProporcional);
    EXPECT_EQ(f->GetIndRegCum(), TCriterioEscrituracaoCumulativo::cecRegimeCompetenciaDetalhada);
    EXPECT_TRUE(f->GetFinanceiro());
    EXPECT_EQ(f->GetRelReceberUnificado(), TRelReceberUnificado::ruSomenteContasReceber);
    EXPECT_EQ(f->GetTipoReceber(), TTipoReceber::trPorCupom);
    EXPECT_EQ(f->GetSalto(), 5);
    EXPECT_FALSE(f->IsMatrizOuEscritorio());
    // Cities by id; the accountant's city and state come from the city record.
    ASSERT_TRUE(f->GetCidadeIBGE());
    EXPECT_EQ(f->GetCidadeIBGE()->GetCodCidadeIbge(), "3550308");
    EXPECT_EQ(f->GetUf(), "SP");
    ASSERT_TRUE(f->GetCidadeContIBGE());
    EXPECT_EQ(f->GetCidadeCont(), "Curitiba");
    EXPECT_EQ(f->GetUfCont(), "PR");
    EXPECT_EQ(TMapTypesFiliais::RegimeTribToCRT(f->GetRegimeTrib()), 3);
}

TEST_F(FilialDaoTest, NullColumnsMissingAndDeletedRows) {
    Filial(4, "", "");
    Filial(5, "apagado", "'S'");
    Filial(6, "apagado, escritorio", "'x', 'S'");
    auto f = TFilialDao::Carregar(4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNome(), "");
    EXPECT_EQ(f->GetNumero(), 0);
    EXPECT_EQ(f->GetAliqPis(), Currency());
    EXPECT_EQ(f->GetRegimeTrib(), TRegimeTrib::rtNenhum);
    EXPECT_EQ(f->GetImpTransf(), TImpTransf::itPerguntar);
    EXPECT_EQ(f->GetIndPerfil(), TPerfilApresentacao::paC);
    EXPECT_EQ(f->GetTipoFilial(), TTipoFilial::tfVarejo);
    EXPECT_EQ(f->GetCodIncTrib(), TIndicadorIncidenciaTributaria::iitRegimeNaoCumulativo);
    EXPECT_FALSE(f->GetCryptEmailNfe());
    EXPECT_EQ(f->GetCidadeIBGE(), nullptr);
    EXPECT_EQ(f->GetCidadeContIBGE(), nullptr);
    EXPECT_EQ(TFilialDao::Carregar(5), nullptr);
    EXPECT_EQ(TFilialDao::Carregar(404), nullptr);
    auto escritorio = TFilialDao::Carregar(6);  // only "S" deletes
    ASSERT_TRUE(escritorio);
    EXPECT_TRUE(escritorio->IsMatrizOuEscritorio());
}

TEST_F(FilialDaoTest, CodesOfTheEnumerations) {
    struct Caso {
        const char* regime;
        TRegimeTrib esperado;
        bool simples, normal;
        int crt;
    };
    const Caso casos[] = {
        {"sn", TRegimeTrib::rtSimplesNacional, true, false, 1},
        {"SE", TRegimeTrib::rtSimplesNacionalVendaExcedida, true, false, 2},
        {"lp", TRegimeTrib::rtLucroPresumido, false, true, 3},
        {"LC", TRegimeTrib::rtLucroRealCumulativo, false, true, 3},
        {"LN", TRegimeTrib::rtLucroRealNaoCumulativo, false, true, 3},
        {"XX", TRegimeTrib::rtNenhum, false, false, 3},
        {"", TRegimeTrib::rtNenhum, false, false, 3},
    };
    int id = 10;
    for (const Caso& c : casos) {
        Filial(++id, "cod_regime_tribut", std::string("'") + c.regime + "'");
        auto f = TFilialDao::Carregar(id);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetRegimeTrib(), c.esperado) << c.regime;
        EXPECT_EQ(f->IsSimplesNacional(), c.simples) << c.regime;
        EXPECT_EQ(f->IsRegimeNormal(), c.normal) << c.regime;
        EXPECT_EQ(TMapTypesFiliais::RegimeTribToCRT(f->GetRegimeTrib()), c.crt) << c.regime;
    }
    using M = TMapTypesFiliais;
    EXPECT_EQ(M::PerfilApresentacao(""), TPerfilApresentacao::paC);
    EXPECT_EQ(M::PerfilApresentacao("abc"), TPerfilApresentacao::paA);
    EXPECT_EQ(M::ImpTransf("nf"), TImpTransf::itNF);
    EXPECT_EQ(M::ImpTransf("s"), TImpTransf::itSim);
    EXPECT_EQ(M::ImpTransf("X"), TImpTransf::itPerguntar);
    EXPECT_EQ(M::TipoFilial("cd"), TTipoFilial::tfVarejo);  // case-sensitive
    EXPECT_EQ(M::TipoFilial("CD"), TTipoFilial::tfCentroDistribuicao);
    EXPECT_EQ(M::RelReceberUnificado("s"), TRelReceberUnificado::ruSim);
    EXPECT_EQ(M::RelReceberUnificado("Z"), TRelReceberUnificado::ruNaoEspecificado);
    EXPECT_EQ(M::TipoReceber("POR CLIENTE"), TTipoReceber::trPorCliente);
    EXPECT_EQ(M::TipoReceber("por produto"), TTipoReceber::trPorProduto);
    EXPECT_EQ(M::TipoReceber("cliente"), TTipoReceber::trNaoEspecificado);
    EXPECT_EQ(M::IndicadorIncidenciaTributaria("3"), TIndicadorIncidenciaTributaria::iitAmbos);
    EXPECT_EQ(M::IndicadorIncidenciaTributaria("9"),
              TIndicadorIncidenciaTributaria::iitRegimeNaoCumulativo);
    EXPECT_EQ(M::IndicadorApropriacaoCreditos("1"),
              TIndicadorApropriacaoCreditos::iacApropriacaoDireta);
    EXPECT_EQ(M::CriterioEscrituracaoCumulativo("2"),
              TCriterioEscrituracaoCumulativo::cecRegimeCompetenciaConsolidada);
}

TEST_F(FilialDaoTest, ABranchWithoutCityIdFindsItsCityByNameAndRepairsItsRow) {
    Filial(7, "cidade, uf, cidade_id", "'Paranaguá', 'PR', 0");
    Filial(8, "cidade, uf, cidade_id", "'Cidade Inexistente', 'PR', 0");
    Filial(9, "cidade, uf, cidade_id", "'Paranaguá\" or \"1\"=\"1', 'PR', 0");
    auto f = TFilialDao::Carregar(7);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->GetCidadeIBGE());
    EXPECT_EQ(f->GetCidadeIBGE()->GetCidadeId(), 3);
    EXPECT_EQ(Valor("select cidade_id from filial where filial_id = 7"), "3");
    EXPECT_EQ(Valor("select lojas_leram from filial where filial_id = 7"),
              TConfigSistemaZEL::LojasLeram());
    // Unknown name: no city, no update, the stored state answers.
    for (int id : {8, 9}) {
        auto sem = TFilialDao::Carregar(id);
        ASSERT_TRUE(sem);
        EXPECT_EQ(sem->GetCidadeIBGE(), nullptr);
        EXPECT_EQ(sem->GetUf(), "PR");
        EXPECT_EQ(Valor("select cidade_id from filial where filial_id = " + std::to_string(id)),
                  "0");
        EXPECT_EQ(Valor("select lojas_leram from filial where filial_id = " + std::to_string(id)),
                  "<null>");
    }
}

}  // namespace
}  // namespace zel
