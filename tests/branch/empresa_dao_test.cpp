/*
 * GoogleTest cases for the company loader, the factory's new company and the code mappings of
 * TMapTypesEmpresa. The suite writes cities and card operators once, and SetUp empties the empresa
 * table before each case so ids can be reused. A load turns stored letter codes into enumerations
 * and takes the agreement kind from the operator's layout. It also prefers the linked city's state
 * over the stored one, and fills in a missing cidade_id, writing it back to the row.
 */
#include "branch/empresa_dao.h"

#include <gtest/gtest.h>

#include "branch/map_types_empresa.h"
#include "branch/registrar_filial.h"
#include "framework/entity/factory.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/banco_registers.h"

namespace zel {
namespace {

class EmpresaDaoTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesFilial();
        // Operator layouts feed the agreement kind: 'CARTÃO ZEL' gives the Zel agreement,
        // 'comunix' gives Comunix and 'Outra' gives the company's own.
        Sql("insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf) values"
            " (1, 'São Paulo', '3550308', 'SP'), (2, 'Paranaguá', '4118204', 'PR');"
            "insert into cidades (uf, cod_mun, nome_mun, nome_distr) values"
            " (41, '4118204', 'Paranagua', 'Paranagua');"
            "insert into operadoras (operadoras_id, layout) values (1, 'CARTÃO ZEL'),"
            " (2, 'comunix'), (3, 'Outra')");
    }
    void SetUp() override {
        BancoRegistersTest::SetUp();
        Sql("delete from empresa");
    }
};

TEST_F(EmpresaDaoTest, LoadsACompanyWithItsCityAndAgreement) {
    // Traced codes: baixa_fechamento 'V' is tpVencidos, pedesenha 'X' is tpSeTiverSenha and
    // impdadoscliente 'E' is tpEnderecoEntregas. tipo_limite_mes 'P' is tvlValorParcela and status
    // 'B' is tpBloqueada, while estado 'XX' is overridden by the city.
    Sql("insert into empresa (empresa_id, nome, razao, cidade, estado, cgc, telef, cidade_id,"
        " desc_empr, multa, jurosdia, vias, operadoras_id, diautil, crediario, baixa_fechamento,"
        " pedesenha, impdadoscliente, cartao, tipo_limite_mes, status, msg_cupom) values"
        " (5, 'Indústria Paulista', 'Indústria Paulista S.A.', 'São Paulo', 'XX',"
        " '11.222.333/0001-81', '(11) 4000-0000', 1, 12.5000, 2.0000, 0.0333, 2, 1, 'S', 's',"
        " 'V', 'X', 'E', 'p', 'P', 'B', 'Convênio <Indústria>')");
    auto e = TEmpresaDao::Carregar(5);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetNome(), "Indústria Paulista");
    EXPECT_EQ(e->GetRazao(), "Indústria Paulista S.A.");
    EXPECT_EQ(e->GetCgc(), "11.222.333/0001-81");
    EXPECT_EQ(e->GetTelefone(), "(11) 4000-0000");
    EXPECT_EQ(e->GetDescEmpresa(), Currency::Parse("12.5"));
    EXPECT_EQ(e->GetJurosPorDia(), Currency::Parse("0.0333"));
    EXPECT_EQ(e->GetNumViasVinculado(), 2);
    EXPECT_TRUE(e->GetDiaUtil());
    // A lowercase 's' is not read as true here, while the search code 'p' matches in either case,
    // so the columns differ in how they treat letter case.
    EXPECT_FALSE(e->GetCrediario());
    EXPECT_EQ(e->GetBaixaFechamento(), TBaixaFechamento::tpVencidos);
    EXPECT_EQ(e->GetPedirSenhaClienteVenda(), TPedirSenhaCliente::tpSeTiverSenha);
    EXPECT_EQ(e->GetImprimeDadosClienteVenda(), TImprimeDadosCliente::tpEnderecoEntregas);
    EXPECT_EQ(e->GetTipoBuscaCliente(), TTipoBusca::tpChapa);  // any letter case
    EXPECT_EQ(e->GetTipoValidacaoLimite(), TTipoValidacaoLimite::tvlValorParcela);
    EXPECT_EQ(e->GetStatus(), TStatus::tpBloqueada);
    EXPECT_EQ(e->GetMensagemCupomVinculado(), "Convênio <Indústria>");
    EXPECT_EQ(e->GetTipoConvenio(), TTipoConvenio::tcConvenioZel);
    EXPECT_FALSE(e->GetIsEmpresaVendaAVista());
    // The city's state wins over the stored one.
    ASSERT_TRUE(e->GetCidadeIBGE());
    EXPECT_EQ(e->GetUf(), "SP");
    EXPECT_EQ(e->GetEstado(), "SP");
}

TEST_F(EmpresaDaoTest, AgreementKindCityRepairAndMissingRows) {
    struct Caso {
        const char* operadora;
        TTipoConvenio esperado;
    };
    int id = 10;
    // A NULL, zero or unknown operator id and a layout other than the two known ones all give
    // tcProprio; only operator 2 gives tcComunix.
    for (const Caso c :
         {Caso{"NULL", TTipoConvenio::tcProprio}, Caso{"0", TTipoConvenio::tcProprio},
          Caso{"2", TTipoConvenio::tcComunix}, Caso{"3", TTipoConvenio::tcProprio},
          Caso{"404", TTipoConvenio::tcProprio}}) {
        Sql("insert into empresa (empresa_id, operadoras_id) values (" + std::to_string(++id) +
            ", " + c.operadora + ")");
        auto e = TEmpresaDao::Carregar(id);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetTipoConvenio(), c.esperado) << c.operadora;
    }
    Sql("insert into empresa (empresa_id, cidade, estado, cidade_id) values"
        " (20, 'Paranaguá', 'PR', 0), (21, 'Lugar Nenhum', 'BA', 0);"
        "insert into empresa (empresa_id, apagado) values (22, 'S')");
    auto reparada = TEmpresaDao::Carregar(20);
    ASSERT_TRUE(reparada && reparada->GetCidadeIBGE());
    // The repair writes the found id, 2, into the row and stamps lojas_leram with the configured
    // value. Row 21 has no matching city, so its lojas_leram stays NULL.
    EXPECT_EQ(Valor("select cidade_id from empresa where empresa_id = 20"), "2");
    EXPECT_EQ(Valor("select lojas_leram from empresa where empresa_id = 20"),
              TConfigSistemaZEL::LojasLeram());
    auto semCidade = TEmpresaDao::Carregar(21);
    ASSERT_TRUE(semCidade);
    EXPECT_EQ(semCidade->GetCidadeIBGE(), nullptr);
    // Without a city, the stored state is kept.
    EXPECT_EQ(semCidade->GetUf(), "BA");
    EXPECT_EQ(Valor("select lojas_leram from empresa where empresa_id = 21"), "<null>");
    std::shared_ptr<IEmpresa> e;
    // Existe is false for a deleted or missing row and leaves the pointer null; when it returns
    // true it fills the pointer with the loaded company.
    EXPECT_FALSE(TEmpresaDao::Existe(22, e));
    EXPECT_EQ(e, nullptr);
    EXPECT_FALSE(TEmpresaDao::Existe(404, e));
    EXPECT_TRUE(TEmpresaDao::Existe(20, e));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetEmpresa_Id(), 20);
}

TEST_F(EmpresaDaoTest, ANewCompanyIsTheCashSale) {
    // A factory-made company has id 0 and is the cash-sale customer, with no agreement and one
    // copy; its Clone keeps the name.
    auto e = Cast<IEmpresa>(TFactory::CreateEntity("Empresa"));
    EXPECT_EQ(e->GetEmpresa_Id(), 0);
    EXPECT_EQ(e->GetNome(), "VENDA À VISTA");
    EXPECT_EQ(e->GetNumViasVinculado(), 1);
    EXPECT_EQ(e->GetImprimeDadosClienteVenda(), TImprimeDadosCliente::tpNaoImprime);
    EXPECT_EQ(e->GetPedirSenhaClienteVenda(), TPedirSenhaCliente::tpNenhum);
    EXPECT_EQ(e->GetTipoConvenio(), TTipoConvenio::tcNenhum);
    EXPECT_EQ(e->GetStatus(), TStatus::tpLiberada);
    EXPECT_FALSE(e->GetCrediario());
    EXPECT_EQ(e->GetMulta(), Currency());
    EXPECT_TRUE(e->GetIsEmpresaVendaAVista());
    auto copia = Cast<IEmpresa>(e->Clone());
    EXPECT_EQ(copia->GetNome(), "VENDA À VISTA");
}

TEST(MapTypesEmpresa, CodesOfTheEnumerations) {
    using M = TMapTypesEmpresa;
    // N maps to tpTodos and T to tpTodosFechados. An unknown search letter or a missing value
    // gives tpNaoDefinida, while a lowercase 'f' still matches.
    EXPECT_EQ(M::BaixaFechamento("N"), TBaixaFechamento::tpTodos);
    EXPECT_EQ(M::BaixaFechamento("T"), TBaixaFechamento::tpTodosFechados);
    EXPECT_EQ(M::PedirSenhaCliente("S"), TPedirSenhaCliente::tpTodosClientes);
    EXPECT_EQ(M::ImprimeDadosCliente("C"), TImprimeDadosCliente::tpSemCPF);
    EXPECT_EQ(M::TipoBusca("f"), TTipoBusca::tpChapaCpf);
    EXPECT_EQ(M::TipoBusca("Z"), TTipoBusca::tpNaoDefinida);
    EXPECT_EQ(M::TipoBusca(std::nullopt), TTipoBusca::tpNaoDefinida);
    EXPECT_EQ(M::TipoValidacaoLimite("p"), TTipoValidacaoLimite::tvlValorTotal);  // exactly "P"
    // Both 'Cartão ZEL' here and the stored 'CARTÃO ZEL' give tcConvenioZel, and an empty layout
    // gives tcProprio.
    EXPECT_EQ(M::TipoConvenioDoLayout("Cartão ZEL"), TTipoConvenio::tcConvenioZel);
    EXPECT_EQ(M::TipoConvenioDoLayout("COMUNIX"), TTipoConvenio::tcComunix);
    EXPECT_EQ(M::TipoConvenioDoLayout(""), TTipoConvenio::tcProprio);
}

}  // namespace
}  // namespace zel
