// The service classification a line carries (ServicoABRASF): its place in
// the item's properties and its copy through the entity XML form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/registrar_fiscal.h"
#include "fiscal/servicos_abrasf_intf.h"
#include "support/propriedade_esperada.h"

namespace zel {
namespace {

std::shared_ptr<INotaFiscalItemEx> NovoItem() {
    RegistrarEntidadesFiscal();
    auto item = Cast<INotaFiscalItemEx>(TFactory::CreateEntity("NotaFiscalItemEx"));
    // The reads with a fallback need a product, as every loaded line has.
    item->SetProduto(Cast<IProduto>(TFactory::CreateEntity("Produto")));
    item->SetValorISSQN(Currency::Parse("2.5"));
    return item;
}

TEST(TNotaFiscalItemEx, ServicoABRASFIsAnInterfacePropertyBetweenTheIssqnValues) {
    const PropertyList& props = TNotaFiscalItemEx::StaticProperties();
    const teste::PropriedadeEsperada esperada[] = {
        {"ServicoABRASF", PropertyKind::Interface, "IServicosAbrasf", false}};
    teste::ConferirPropriedades(props, esperada);
    const Property* p = FindProperty(props, "ServicoABRASF");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p - FindProperty(props, "ValorISSQN"), 1);
    EXPECT_EQ(FindProperty(props, "IndExigibilidadeISSQN") - p, 1);
}

TEST(TNotaFiscalItemEx, ServicoABRASFIsCopiedThroughTheXmlFormAndAbsentWhenNone) {
    auto item = NovoItem();
    EXPECT_EQ(item->ToXML().find("<ServicoABRASF"), std::string::npos);

    auto servico = Cast<IServicosAbrasf>(TFactory::CreateEntity("ServicosAbrasf"));
    servico->SetServicosAbrasfId(1401);
    servico->SetCodigo("14.01");
    servico->SetDescricao("Lubrificação, limpeza & <revisão>");
    item->SetServicoABRASF(servico);
    const std::string xml = item->ToXML();
    const auto valor = xml.find("<ValorISSQN Type=\"Currency\">2.5</ValorISSQN>");
    const auto grupo = xml.find(
        "<ServicoABRASF Type=\"ServicosAbrasf\">"
        "<IsPersistent Type=\"Boolean\">False</IsPersistent>"
        "<ServicosAbrasfId Type=\"Integer\">1401</ServicosAbrasfId>"
        "<Codigo Type=\"string\">14.01</Codigo>"
        "<Descricao Type=\"string\">Lubrificação, limpeza &amp; &lt;revisão&gt;</Descricao>"
        "</ServicoABRASF>");
    ASSERT_NE(valor, std::string::npos) << xml;
    ASSERT_NE(grupo, std::string::npos) << xml;
    EXPECT_LT(valor, grupo);

    const auto copia = Cast<INotaFiscalItemEx>(item->Clone());
    const auto lido = copia->GetServicoABRASF();
    ASSERT_NE(lido, nullptr);
    EXPECT_NE(lido, servico);
    EXPECT_EQ(lido->GetServicosAbrasfId(), 1401);
    EXPECT_EQ(lido->GetCodigo(), "14.01");
    EXPECT_EQ(lido->GetDescricao(), "Lubrificação, limpeza & <revisão>");
}

}  // namespace
}  // namespace zel
