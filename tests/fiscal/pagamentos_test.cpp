/*
 * Unit tests of the payment entities with no database behind them. They cover which payment-kind
 * ids count as a card, the name shown for each card brand code, and how text codes map to a TEF
 * solution and an acquirer status. They also clone a payment that holds a kind, a card and an
 * acquirer, and compare the copy through its XML form.
 */
#include <gtest/gtest.h>

#include "fiscal/credenciadora_tef.h"
#include "fiscal/nota_fiscal_pagamento.h"
#include "fiscal/nota_fiscal_pagamento_cartao.h"
#include "fiscal/registrar_fiscal.h"
#include "fiscal/tipos_pgto_nfe.h"

namespace zel {
namespace {

TEST(TiposPgtoNFe, CardsAreIds3And4) {
    for (int id : {1, 2, 3, 4, 5, 99}) {
        TTiposPgtoNFe t;
        t.SetTiposPgtoNFeId(id);
        // Only ids 3 and 4 are cards; 1, 2, 5 and 99 are not, so the rule depends on the id alone.
        EXPECT_EQ(t.GetIsCartao(), id == 3 || id == 4) << id;
    }
}

TEST(NotaFiscalPagamentoCartao, BrandAndName) {
    TNotaFiscalPagamentoCartao c;
    // A new card starts with brand 99, which is named "Outros".
    EXPECT_EQ(c.GetBandeira(), 99);
    EXPECT_EQ(c.GetNomeBandeira(), "Outros");
    const std::pair<int, const char*> casos[] = {
        {1, "Visa"},     {2, "Mastercard"}, {3, "American Express"},
        {4, "Sorocred"}, {0, "Outros"},     {5, "Outros"}};
    for (auto [codigo, nome] : casos) {
        c.SetBandeira(codigo);
        EXPECT_EQ(c.GetNomeBandeira(), nome) << codigo;
    }
}

TEST(CredenciadoraTEF, CodesOfTheSolutionAndOfTheStatus) {
    EXPECT_EQ(SolucaoTefDoCodigo("1"), TTipoSolucaoTef::stDTef);
    EXPECT_EQ(SolucaoTefDoCodigo("2"), TTipoSolucaoTef::stSitef);
    EXPECT_EQ(SolucaoTefDoCodigo("3"), TTipoSolucaoTef::stPayGo);
    EXPECT_EQ(SolucaoTefDoCodigo("7"), TTipoSolucaoTef::stOutros);
    // An absent code gives the same stOutros as code "7".
    EXPECT_EQ(SolucaoTefDoCodigo(std::nullopt), TTipoSolucaoTef::stOutros);
    EXPECT_EQ(StatusCredenciadoraDoCodigo("2"), TStatusCredenciadoraTEF::sctNaoMapeada);
    // Status "9" maps to sctNaoDefinida, the same value a NULL column gives in the DAO test.
    EXPECT_EQ(StatusCredenciadoraDoCodigo("9"), TStatusCredenciadoraTEF::sctNaoDefinida);
}

TEST(NotaFiscalPagamento, XmlFormWithCardRoundTrips) {
    RegistrarEntidadesFiscal();
    auto pg = std::make_shared<TNotaFiscalPagamento>();
    pg->SetNotaFiscalPgtoId(3);
    pg->SetValor(Currency::Parse("30.00"));
    pg->SetValorPago(Currency::Parse("50.00"));
    pg->SetCompoeTotalDiario(true);
    auto tipo = std::make_shared<TTiposPgtoNFe>();
    tipo->SetTiposPgtoNFeId(3);
    tipo->SetDescricao("Cartão de crédito <à vista> & cia");
    pg->SetTiposPgtoNFe(tipo);
    auto cartao = std::make_shared<TNotaFiscalPagamentoCartao>();
    cartao->SetNsu("00123");
    cartao->SetBandeira(2);
    auto cred = std::make_shared<TCredenciadoraTEF>();
    cred->SetSolucaoTef(TTipoSolucaoTef::stSitef);
    cred->SetCNPJ("01425787000104");
    cartao->SetCredenciadora(cred);
    pg->SetCartao(cartao);

    // Equal XML from the clone and the original covers every property, including the nested kind,
    // card and acquirer. The checks that follow show that the escaped description and the solution
    // come back as they were set.
    auto copia = Cast<INotaFiscalPagamento>(pg->Clone());
    EXPECT_EQ(copia->ToXML(), pg->ToXML());
    EXPECT_EQ(copia->GetTiposPgtoNFe()->GetDescricao(), "Cartão de crédito <à vista> & cia");
    EXPECT_EQ(copia->GetCartao()->GetCredenciadora()->GetSolucaoTef(), TTipoSolucaoTef::stSitef);
    // ValorPago (50) is set apart from Valor (30), so a swap of the two fields would fail here.
    EXPECT_EQ(copia->GetValorPago(), Currency::Parse("50.00"));
}

}  // namespace
}  // namespace zel
