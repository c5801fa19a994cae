// What generation changes in the plain form goes back to the document.
#include "documento_nfe/devolucao_documento_nfe.h"

#include <gtest/gtest.h>

#include <memory>

#include "documento_nfe/banco_demo.h"
#include "documento_nfe/leitura_documento_nfe.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/core/errors.h"
#include "framework/entity/typed_list.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"

namespace zel {
namespace {

class DevolverDocumentoNFeTest : public teste::BancoDemoTest {};

TEST_F(DevolverDocumentoNFeTest, NewKeyAndZeroedSimplesNacionalIcmsReachTheDocument) {
    // 105 is a Simples Nacional sale; its CSOSN 102 line carries ICMS values
    // that the generator zeroes, and its plain form goes to the generator
    // without a key (a stored document without one is refused when read).
    auto venda = CarregarVenda(105, 4);
    ASSERT_TRUE(venda);
    const auto itens = Itens<INotaFiscalItemEx>(venda->GetItens());
    ASSERT_EQ(itens.Count(), 2);
    const auto sn102 = itens.Get(0);
    sn102->SetBaseCalcIcms(Currency::Parse("54.9"));
    sn102->SetAliqIcms(Currency::Parse("18"));
    sn102->SetValorIcms(Currency::Parse("9.88"));

    DocumentoNFe d = LerDocumentoNFe(*venda);
    d.Chave.clear();
    d.CodigoNumerico.clear();
    d.DigitoVerificador.clear();
    TGeraNFe gerador(std::make_shared<TServicosGeraNFe>(CriarNFeUtilComponente()));
    gerador.SetRegeneracao(true);
    ASSERT_TRUE(gerador.Gerar(d)) << ::testing::PrintToString(gerador.GetErro());
    ASSERT_EQ(d.Chave.size(), 44u);

    DevolverDocumentoNFe(d, *venda);
    EXPECT_EQ(venda->GetChave().Chave, d.Chave);
    EXPECT_EQ(venda->GetChave().CodigoNumerico, d.Chave.substr(35, 8));
    EXPECT_EQ(venda->GetChave().DigitoVerificador, d.Chave.substr(43, 1));
    EXPECT_EQ(sn102->GetBaseCalcIcms(), Currency());
    EXPECT_EQ(sn102->GetAliqIcms(), Currency());
    EXPECT_EQ(sn102->GetValorIcms(), Currency());
    EXPECT_EQ(venda->GetValorIcms(), Currency());
    // The CSOSN 500 line keeps its retained ST.
    EXPECT_EQ(itens.Get(1)->GetValor_Icms_Sub_Ret(), Currency::Parse("2.54"));
}

TEST_F(DevolverDocumentoNFeTest, KeptKeyLeavesTheDocumentAsItWas) {
    auto venda = CarregarVenda(102, 3);
    ASSERT_TRUE(venda);
    const TNFeChave antes = venda->GetChave();
    DocumentoNFe d = LerDocumentoNFe(*venda);
    TGeraNFe gerador(std::make_shared<TServicosGeraNFe>(CriarNFeUtilComponente()));
    gerador.SetRegeneracao(true);
    ASSERT_TRUE(gerador.Gerar(d)) << ::testing::PrintToString(gerador.GetErro());
    DevolverDocumentoNFe(d, *venda);
    EXPECT_EQ(venda->GetChave(), antes);
    EXPECT_EQ(venda->GetValorIcms(), Currency::Parse("9.88"));

    d.Itens.pop_back();
    EXPECT_THROW(DevolverDocumentoNFe(d, *venda), Exception);
}

}  // namespace
}  // namespace zel
