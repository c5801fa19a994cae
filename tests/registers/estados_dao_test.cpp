/*
 * Tests the lookups for state web-service rows and cities, and the choice of authoriser each NF-e
 * request kind goes to. One test database per suite is seeded in `SetUpTestSuite` with rows whose
 * `apagado` values are `N`, `n`, `S`, `X` or null-filled. Each test reads through the DAOs or
 * `TNFeUtilHelper` and compares the results case by case. Bound parameters are checked by feeding
 * quoted and backslashed names that must find nothing.
 */
#include <gtest/gtest.h>

#include "banco_registers.h"
#include "registers/cidade_ibge_dao.h"
#include "registers/nfe_util_helper.h"
#include "registers/nfe_util_uf_ws_dao.h"
#include "registers/registrar_registers.h"

namespace zel {
namespace {

class EstadosTest : public teste::BancoRegistersTest {
  protected:
    // Seeding happens once for the whole suite, so no test may change these rows.
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        // Entity registration must come before any DAO builds an entity.
        RegistrarEntidadesRegisters();
        Sql("insert into nfe_util_uf_ws (uf, ws_emissao_nfe, ws_emissao_nfce,"
            " ws_emissao_manif_dest, ws_emissao_cce, ws_contingencia_scan, ws_contingencia_svc,"
            " ws_inutilizacao_numero_nfe, apagado) values"
            " ('SP', 'SP', 'SP', 'AN', 'SP', 'SCAN', 'SVC-AN', 'SP', 'N'),"
            " ('PR', 'PR', 'PR', 'AN', 'PR', 'SCAN', 'SVC-RS', 'PR', 'N'),"
            " ('BA', 'BA', 'BA', 'AN', 'BA', 'SCAN', 'SVC-RS', 'BA', 'N'),"
            " ('MG', 'MG', 'SVRS', 'AN', 'MG', 'SCAN', 'SVC-AN', 'MG', 'N'),"
            " ('RS', 'RS', 'RS', null, null, null, null, null, 'S'),"
            " ('SC', 'SVRS', 'SVRS', 'AN', 'SVRS', 'SCAN', 'SVC-RS', 'SVRS', 'n');"
            "insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf, apagado) values"
            " (1, 'São Paulo', '3550308', 'SP', 'N'),"
            " (2, 'Curitiba', '4106902', 'PR', 'N'),"
            " (3, 'Paranaguá', '4118204', 'PR', 'X'),"
            " (4, 'Salvador', '2927408', 'BA', 'S'),"
            " (5, 'Feira de Santana', '2910800', 'BA', 'N'),"
            " (6, null, null, null, 'N');"
            "insert into enderecos (cep, cidade_id) values ('01310-100', 1), ('80010-000', 2),"
            " ('40000-000', 4), ('99999-999', null);"
            "insert into cidades (uf, cod_mun, nome_mun, cod_distr, nome_distr) values"
            " (35, '3550308', 'Sao Paulo', '355030805', 'Sao Paulo'),"
            " (41, '4118204', 'Paranagua', '411820405', 'Paranagua'),"
            " (29, '2910800', 'Feira de Santana', '291080030', 'Humildes'),"
            " (29, '2927408', 'Salvador', '292740805', 'Salvador')");
    }
};

TEST_F(EstadosTest, WebServiceRowOfAState) {
    auto ws = TNFeUtilUFWSDao::Carregar("SP");
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->GetUf(), "SP");
    EXPECT_EQ(ws->GetWsEmissaoManifDest(), "AN");
    EXPECT_EQ(ws->GetWsContingenciaSvc(), "SVC-AN");
    EXPECT_EQ(ws->GetWsContingenciaScan(), "SCAN");
    // Only apagado exactly "N" counts ("n" compares equal under the case-insensitive
    // collation of the suite's tables).
    EXPECT_EQ(TNFeUtilUFWSDao::Carregar("RS"), nullptr);
    EXPECT_TRUE(TNFeUtilUFWSDao::Carregar("SC"));
    EXPECT_EQ(TNFeUtilUFWSDao::Carregar("AM"), nullptr);
    // An injected quote matches no state, which shows the UF is bound as a value.
    EXPECT_EQ(TNFeUtilUFWSDao::Carregar("SP' or 'x'='x"), nullptr);
}

// A test double of the web-service configuration, with contingency flags and layout version set
// per case.
struct Config : IConfigWebService {
    bool svc = false, scan = false;
    TVersaoNFe versao = TVersaoNFe::vn310;
    bool GetContingenciaScan() const override { return scan; }
    bool GetContingenciaSvc() const override { return svc; }
    TVersaoNFe GetVersaoNFe() const override { return versao; }
};

TEST_F(EstadosTest, WebServiceChoice) {
    struct Caso {
        const char* uf;
        int tipo;
        bool svc, scan;
        TVersaoNFe versao;
        const char* esperado;
    };
    const auto v3 = TVersaoNFe::vn310;
    const auto v2 = TVersaoNFe::vn200;
    // Kind 0 reads `ws_emissao_nfe` and kind 1 reads `ws_emissao_nfce`, as the MG rows show ("MG"
    // against "SVRS"). Kind 4 reads `ws_emissao_manif_dest`.
    const Caso casos[] = {
        {"SP", 1, false, false, v3, "SP3"},  // layout 3.10 adds "3"
        {"SP", 1, false, false, v2, "SP"},   // layout 2.00 does not
        {"PR", 0, false, false, v3, "PR3"},
        {"BA", 5, false, false, v3, "BA3"},
        {"MG", 1, false, false, v3, "SVRS"},  // only SP, PR and BA get the "3"
        {"MG", 0, false, false, v3, "MG"},
        {"SP", 4, false, false, v3, "AN"},
        {"SP", 1, true, false, v3, "SVC-AN"},  // SVC replaces every kind but 6
        {"PR", 1, true, true, v3, "SVC-RS"},   // SVC wins over SCAN
        {"PR", 0, false, true, v3, "SCAN"},
        {"SP", 2, false, false, v3, "SCAN"},
        {"SP", 3, false, false, v3, "SVC-AN"},
        {"SP", 6, true, true, v3, "SP3"},  // disablement keeps its authoriser
        {"PR", 6, false, false, v2, "PR"},
        {"RS", 1, false, false, v3, ""},  // deleted row
        {"AM", 1, false, false, v3, ""},  // no row
        {"SP", 7, false, false, v3, ""},  // unknown kind
    };
    for (const Caso& c : casos) {
        // A fresh config per case keeps flags from leaking into later cases.
        Config cfg;
        cfg.svc = c.svc;
        cfg.scan = c.scan;
        cfg.versao = c.versao;
        EXPECT_EQ(TNFeUtilHelper::ObterWebService(cfg, c.tipo, c.uf), c.esperado)
            << c.uf << " kind " << c.tipo << " svc " << c.svc << " scan " << c.scan;
    }
}

TEST_F(EstadosTest, CityLookups) {
    auto sp = TCidadeIBGEDao::ObterPorId(1);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->GetNomeCidade(), "São Paulo");
    EXPECT_EQ(sp->GetCodCidadeIbge(), "3550308");
    EXPECT_EQ(sp->GetUf(), "SP");
    struct Caso {
        const char* nome;
        std::shared_ptr<ICidadeIBGE> cidade;
        int esperado;  // 0: nothing
    };
    // For cities, only `apagado` "S" hides a row: "X" is still returned by id, which is unlike the
    // web-service table's strict "N".
    const Caso casos[] = {
        {"id 2", TCidadeIBGEDao::ObterPorId(2), 2},
        {"id 3 (apagado X)", TCidadeIBGEDao::ObterPorId(3), 3},
        {"id 4 (apagado S)", TCidadeIBGEDao::ObterPorId(4), 0},
        {"id 404", TCidadeIBGEDao::ObterPorId(404), 0},
        {"ibge", TCidadeIBGEDao::ObterPorCodigoIBGE("4106902"), 2},
        {"ibge deleted", TCidadeIBGEDao::ObterPorCodigoIBGE("2927408"), 0},
        {"nome uf", TCidadeIBGEDao::ObterPorNomeUf("SÃO PAULO", "SP"), 1},
        {"nome uf accented", TCidadeIBGEDao::ObterPorNomeUf("PARANAGUÁ", "PR"), 3},
        {"nome other uf", TCidadeIBGEDao::ObterPorNomeUf("CURITIBA", "SP"), 0},
        {"cep", TCidadeIBGEDao::ObterPorCep("80010-000"), 2},
        {"cep of a deleted city", TCidadeIBGEDao::ObterPorCep("40000-000"), 0},
        {"cep without city", TCidadeIBGEDao::ObterPorCep("99999-999"), 0},
        {"cep unknown", TCidadeIBGEDao::ObterPorCep("00000-000"), 0},
        {"uf code and name", TCidadeIBGEDao::ObterPorCodigoUfNome(35, "São Paulo"), 1},
        {"accents removed", TCidadeIBGEDao::ObterPorCodigoUfNome(41, "Paranaguá"), 3},
        {"district", TCidadeIBGEDao::ObterPorCodigoUfNome(29, "Humildes"), 5},
        {"other state", TCidadeIBGEDao::ObterPorCodigoUfNome(41, "Sao Paulo"), 0},
        {"deleted city", TCidadeIBGEDao::ObterPorCodigoUfNome(29, "Salvador"), 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.cidade ? c.cidade->GetCidadeId() : 0, c.esperado) << c.nome;
    // Null columns come back as empty strings, not as a missing entity.
    auto nula = TCidadeIBGEDao::ObterPorId(6);
    ASSERT_TRUE(nula);
    EXPECT_EQ(nula->GetNomeCidade(), "");
    EXPECT_EQ(nula->GetUf(), "");
}

// Names travel as bound values: quotes and backslashes find nothing and
// raise nothing, and cannot widen the lookup.
TEST_F(EstadosTest, CityNamesWithQuotesOrBackslashesFindNothing) {
    for (const char* nome :
         {"Sao Paulo\"", "\"Sao Paulo\"", "Sao Paulo\" or \"1\"=\"1", "Sao Paulo' or '1'='1",
          "Sao\\ Paulo", "\\", "\"", "'", "Sao Paulo\\\"", "x\" or nome_mun like \"%"}) {
        std::shared_ptr<ICidadeIBGE> c;
        // The lookups must neither throw nor match anything for any of these names.
        EXPECT_NO_THROW(c = TCidadeIBGEDao::ObterPorCodigoUfNome(35, nome)) << nome;
        EXPECT_EQ(c, nullptr) << nome;
        EXPECT_NO_THROW(c = TCidadeIBGEDao::ObterPorNomeUf(nome, "SP")) << nome;
        EXPECT_EQ(c, nullptr) << nome;
    }
    EXPECT_EQ(TCidadeIBGEDao::ObterPorCodigoIBGE("3550308' or '1'='1"), nullptr);
    EXPECT_EQ(TCidadeIBGEDao::ObterPorCep("x' or cep <> '"), nullptr);
}

}  // namespace
}  // namespace zel
