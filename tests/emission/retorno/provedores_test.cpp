/*
 * Tests the provider registry behind TRetornoEmissaoFiscalFactory: the component provider's code
 * lists, the sharing of one service and one provider per family, the failure for an unregistered
 * alternative kind, and creation of providers by registered name. SetUp and TearDown both release
 * the providers, so each test starts with an empty cache.
 */
#include <gtest/gtest.h>

#include <set>

#include "emission/retorno/registro_retorno.h"
#include "emission/retorno/retorno_emissao_fiscal_factory.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;
using F = TRetornoEmissaoFiscalFactory;

class ProvedoresTest : public ::testing::Test {
  protected:
    void SetUp() override { F::LiberarProvedores(); }
    void TearDown() override { F::LiberarProvedores(); }
};

// Comparing the list's size with the size of its set catches any code listed twice. Classificar
// must agree with the list at the probed values.
TEST_F(ProvedoresTest, TheComponentsNotForwardedListHas53DistinctCodes) {
    const auto provedor = F::ServicoProvedores(F::kProvedorComponente)->ProvedorEnvio();
    const auto& lista = provedor->Codigos(T::trefSolicitacaoNaoEncaminhada);
    EXPECT_EQ(lista.size(), 53u);
    EXPECT_EQ(std::set<int>(lista.begin(), lista.end()).size(), 53u);
    // Ends of every run, and the gaps between them.
    for (int c :
         {5001, 5005, 5007, 5016, 5201, 5206, 5403, 5408, 6101, 6110, 6141, 6301, 6314, 7001, 7003})
        EXPECT_EQ(provedor->Classificar(c), T::trefSolicitacaoNaoEncaminhada) << c;
    // Statuses that have no list return an empty one rather than failing.
    EXPECT_TRUE(provedor->Codigos(T::trefReservado).empty());
    EXPECT_TRUE(provedor->Codigos(T::trefSucesso).empty());
}

TEST_F(ProvedoresTest, CancellationAndDisablementAreSubclassesOfTheSending) {
    auto servico = F::ServicoProvedores(F::kProvedorComponente);
    const auto envio = servico->ProvedorEnvio();
    // The cancellation and disablement providers are separate objects from the sending one, yet
    // they report identical code lists for every status from 0 to 10.
    for (const auto& p : {servico->ProvedorCancelamento(), servico->ProvedorInutilizacao()}) {
        EXPECT_NE(p, envio);
        for (int s = 0; s <= 10; ++s)
            EXPECT_EQ(p->Codigos(static_cast<T>(s)), envio->Codigos(static_cast<T>(s)));
    }
}

// Repeat calls for the same kind return the same service, and each family accessor returns the
// same pointer every time. Two results built with code 5300 therefore share one provider.
TEST_F(ProvedoresTest, TheServiceKeepsOneProviderPerFamily) {
    auto servico = F::ServicoProvedores(F::kProvedorComponente);
    EXPECT_EQ(servico, F::ServicoProvedores(F::kProvedorComponente));
    EXPECT_EQ(servico->ProvedorEnvio(), servico->ProvedorEnvio());
    EXPECT_EQ(servico->ProvedorAssinatura(), servico->ProvedorAssinatura());
    EXPECT_NE(servico->ProvedorEnvio(), servico->ProvedorAssinatura());
    const auto a = F::CriarRetornoComponente(0, 5300, "", "");
    const auto b = F::CriarRetornoComponente(0, 5300, "", "");
    EXPECT_EQ(a->Provedor(), b->Provedor());
}

// No service is registered for kProvedorAlternativo at this point, so the factory throws with the
// entity's name in its message.
TEST_F(ProvedoresTest, AnUnregisteredAlternativeTypeFailsWithTheFactorysError) {
    try {
        (void)F::CriarRetornoEnvio(F::kProvedorAlternativo, {.codigo = 100});
        FAIL() << "esperava EUnregistredEntity";
    } catch (const EUnregistredEntity& e) {
        EXPECT_STREQ(e.what(),
                     "Entidade \"RetornoEmissaoFiscalProviderAlternativoService\" não Registrada "
                     "na Factory!");
    }
    // Nothing was kept: kind 0 still works, and then stays for the run.
    EXPECT_EQ(F::CriarRetornoEnvio(F::kProvedorComponente, {.codigo = 100})->Status(),
              T::trefSucesso);
    EXPECT_EQ(F::CriarRetornoEnvio(F::kProvedorAlternativo, {.codigo = 100})->Status(),
              T::trefSucesso);
}

// RegistrarEntidadesRetorno registers each provider under its class name without the leading T.
// CreateEntity by that name must give an object whose ClassName adds the T back.
TEST_F(ProvedoresTest, RegisteredByTheNameWithoutTheT) {
    RegistrarEntidadesRetorno();
    for (const char* nome :
         {"ProvedorRetornoEnvioNFCeSEFAZ", "ProvedorRetornoEnvioNFCeComponente",
          "ProvedorRetornoCancNFCeComponente", "ProvedorRetornoInutNFCeComponente",
          "ProvedorRetornoAssinaturaXMLComponente",
          "ProvedorRetornoGeracaoChaveAcessoComponente"}) {
        // ASSERT ends the test on a failed cast, before ClassName would dereference null.
        const auto p = Cast<IRetornoEmissaoFiscalProvider>(TFactory::CreateEntity(nome));
        ASSERT_TRUE(p) << nome;
        EXPECT_EQ("T" + std::string(nome), p->ClassName());
    }
}

}  // namespace
}  // namespace zel
