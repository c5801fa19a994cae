/*
 * Checks the entity XML form written by ToXML and read by FromXML. It covers the exact text and
 * escaping of each property kind, what is left out, what reading ignores or refuses, and that a
 * round trip or a Clone restores every value. The fixture builds one TDocumentoVendaTeste with
 * every kind set, including a nested item, a read-only list and a second list. The tests either
 * read that entity or compare against it. Further tests cover ClearLists, CreateWithValues, the
 * property order of a persistent class and TBaseHelper::EscapeXML on its own.
 */
#include <gtest/gtest.h>

#include "entidades_teste.h"
#include "support/locale_pt_br.h"

namespace zel::teste {
namespace {

class XmlTest : public ::testing::Test {
  protected:
    // The values are chosen to be hard to carry: markup and both quote kinds in Nome, a sign and
    // four decimals in Total, 0.1 with no exact binary form, and dates on both sides of summer
    // time.
    void SetUp() override {
        RegistrarEntidadesDeTeste();
        doc = Cast<TDocumentoVendaTeste>(TFactory::CreateEntity("DocumentoVendaTeste"));
        doc->FId = 7;
        // A double would round this to 9007199254740992, so the Int64 kind must be written from
        // the integer itself.
        doc->FNumero = 9007199254740993LL;  // beyond double precision
        doc->SetNome("Farmácia <São João> & Cia \"Ltda\" d'Ávila");
        doc->FTotal = Currency::Parse("-1234.5678");
        doc->FPeso = 0.1;
        doc->FEmissao = TDateTime::Encode(2016, 1, 15, 10, 20, 30, 456);  // summer time
        doc->FVencimento = TDateTime::Encode(2016, 7, 15);
        doc->FAtivo = true;
        doc->FSituacao = 'S';
        doc->FCor = TCor::corVermelho;
        doc->FAnotacao = Variant("nota ç");
        doc->FPrincipal = NovoItem("Dipirona 500mg", 2, "12.3456");
        doc->FItens->Add(NovoItem("Ácido & cia", 1, "12.3456"));
        doc->FItens->Add(NovoItem("B<2>", 3, "12.3456"));
        doc->FExtras = TFactory::NewList();
        doc->FExtras->Add(NovoItem("extra", 5, "12.3456"));
        // Troco is set through its setter, and the round-trip test reads it back through GetTroco.
        doc->SetTroco(Currency::FromInteger(3));
    }

    std::shared_ptr<TDocumentoVendaTeste> doc;
};

// IsPersistent comes first, then the class's properties. & and < are escaped while ç is written as
// it is.
TEST_F(XmlTest, WritesTheExactFormOfASmallEntity) {
    const auto item = NovoItem("a<b & ç", 0, "12.3456");
    EXPECT_EQ(item->ToXML(),
              "<Item Type=\"ItemTeste\">"
              "<IsPersistent Type=\"Boolean\">False</IsPersistent>"
              "<Descricao Type=\"string\">a&lt;b &amp; ç</Descricao>"
              "<Quantidade Type=\"Integer\">0</Quantidade>"
              "<Preco Type=\"Currency\">12.3456</Preco>"
              "</Item>");
    // With a parent: the bare property elements.
    EXPECT_EQ(item->ToXML(doc.get()).rfind("<IsPersistent", 0), 0u);
}

// Each date carries the offset in force on its own day: -02:00 in the January summer time and
// -03:00 in July. Dobro, written as 14 here with Id 7, is read-only: it is written but never read
// back.
TEST_F(XmlTest, WritesEachKindInItsForm) {
    const std::string xml = doc->ToXML();
    const char* partes[] = {
        "<Item Type=\"DocumentoVendaTeste\"><IsPersistent Type=\"Boolean\">False</IsPersistent>",
        "<Id Type=\"Integer\">7</Id>",
        "<Numero Type=\"Int64\">9007199254740993</Numero>",
        "<Nome Type=\"string\">Farmácia &lt;São João&gt; &amp; Cia &quot;Ltda&quot; "
        "d&apos;Ávila</Nome>",
        "<Total Type=\"Currency\">-1234.5678</Total>",
        "<Peso Type=\"Double\">0.1</Peso>",
        "<Emissao Type=\"TDateTime\">2016-01-15T10:20:30.456-02:00</Emissao>",
        "<Vencimento Type=\"TDate\">2016-07-15T00:00:00.000-03:00</Vencimento>",
        "<Ativo Type=\"Boolean\">True</Ativo>",
        "<Situacao Type=\"Char\">S</Situacao>",
        "<Cor Type=\"TCor\">corVermelho</Cor>",
        "<Anotacao Type=\"Variant\">nota ç</Anotacao>",
        "<Principal Type=\"ItemTeste\"><IsPersistent Type=\"Boolean\">False</IsPersistent>"
        "<Descricao Type=\"string\">Dipirona 500mg</Descricao>",
        "<Itens Type=\"TBaseList\"><Item Type=\"ItemTeste\">",
        "<Extras Type=\"TBaseList\"><Item Type=\"ItemTeste\">",
        "<Dobro Type=\"Integer\">14</Dobro>",
        "<Troco Type=\"Currency\">3</Troco></Item>",
    };
    for (const char* p : partes) EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
    // The form carries no XML declaration; a declaration anywhere but the start of a text is
    // refused on reading.
    EXPECT_EQ(xml.find("<?xml"), std::string::npos);
}

// LocalePtBr changes the process locale while it lives. The written digits and the parsed double
// must still use a point where that locale would give 0,1.
TEST_F(XmlTest, NumbersIgnoreAPtBrProcessLocale) {
    const std::string antes = doc->ToXML();
    teste::LocalePtBr ptBr;
    EXPECT_EQ(doc->ToXML(), antes);
    EXPECT_NE(antes.find("<Peso Type=\"Double\">0.1</Peso>"), std::string::npos);
    auto copia = Cast<TDocumentoVendaTeste>(doc->Clone());
    EXPECT_DOUBLE_EQ(copia->FPeso, 0.1);
}

// Empty strings, an empty Char and Variant, null references and empty lists write no element.
// Numbers, dates, Boolean and the enumeration always appear: 0, the zero date 1899-12-30 with no
// offset, False and corAzul.
TEST_F(XmlTest, EmptyValuesWriteNothing) {
    const auto vazio = TFactory::CreateEntity("DocumentoTeste");
    EXPECT_EQ(vazio->ToXML(),
              "<Item Type=\"DocumentoTeste\">"
              "<IsPersistent Type=\"Boolean\">False</IsPersistent>"
              "<Id Type=\"Integer\">0</Id>"
              "<Numero Type=\"Int64\">0</Numero>"
              "<Total Type=\"Currency\">0</Total>"
              "<Peso Type=\"Double\">0</Peso>"
              "<Emissao Type=\"TDateTime\">1899-12-30T00:00:00.000</Emissao>"
              "<Vencimento Type=\"TDate\">1899-12-30T00:00:00.000</Vencimento>"
              "<Ativo Type=\"Boolean\">False</Ativo>"
              "<Cor Type=\"TCor\">corAzul</Cor>"
              "<Dobro Type=\"Integer\">0</Dobro>"
              "</Item>");
}

// Reading into a fresh entity rather than the fixture's own shows that every value comes from the
// text.
TEST_F(XmlTest, RoundTripRestoresEveryProperty) {
    const std::string xml = doc->ToXML();
    auto copia = Cast<TDocumentoVendaTeste>(TFactory::CreateEntity("DocumentoVendaTeste"));
    // Kept to prove that the read-only list is refilled rather than replaced.
    const auto listaOriginal = copia->FItens;
    copia->FromXML(xml);

    EXPECT_EQ(copia->FId, 7);
    EXPECT_EQ(copia->FNumero, 9007199254740993LL);
    EXPECT_EQ(copia->GetNome(), doc->GetNome());
    EXPECT_EQ(copia->FTotal, doc->FTotal);
    // Exact equality on 0.1 shows that the written digits parse back to the very same double.
    EXPECT_EQ(copia->FPeso, 0.1);
    EXPECT_EQ(copia->FEmissao, doc->FEmissao);
    EXPECT_EQ(copia->FVencimento, doc->FVencimento);
    EXPECT_TRUE(copia->FAtivo);
    EXPECT_EQ(copia->FSituacao, 'S');
    EXPECT_EQ(copia->FCor, TCor::corVermelho);
    EXPECT_EQ(copia->FAnotacao.AsString(), "nota ç");
    EXPECT_EQ(copia->GetTroco(), Currency::FromInteger(3));
    ASSERT_NE(copia->FPrincipal, nullptr);
    EXPECT_EQ(copia->FPrincipal->GetDescricao(), "Dipirona 500mg");
    EXPECT_EQ(Cast<TItemTeste>(copia->FPrincipal)->FPreco, Currency::Parse("12.3456"));
    // The read-only list is filled in place.
    EXPECT_EQ(copia->FItens, listaOriginal);
    ASSERT_EQ(copia->FItens->GetCount(), 2);
    EXPECT_EQ(Cast<IItemTeste>(copia->FItens->Get(0))->GetDescricao(), "Ácido & cia");
    EXPECT_EQ(Cast<IItemTeste>(copia->FItens->Get(1))->GetDescricao(), "B<2>");
    ASSERT_NE(copia->FExtras, nullptr);
    // Unlike the read-only Itens, the writable Extras gets a new list on reading.
    EXPECT_NE(copia->FExtras, doc->FExtras);
    ASSERT_EQ(copia->FExtras->GetCount(), 1);
    EXPECT_EQ(Cast<TItemTeste>(copia->FExtras->First())->FQuantidade, 5);
    // Same form again: nothing lost or reordered.
    EXPECT_EQ(copia->ToXML(), xml);
}

// Offsets are applied and the result is brought to the local zone, which these cases take to be
// -03:00 with -02:00 in summer. So 12:00Z gives 09:00 in July, and 12:00 at -03:00 in January
// gives 13:00. Text without an offset is local, and the zero date reads as a default TDateTime.
TEST_F(XmlTest, DatesAreReadAtTheirOffsetAndBroughtToLocalTime) {
    struct Caso {
        const char* texto;
        TDateTime esperado;
    };
    const Caso casos[] = {
        {"2016-07-15T12:00:00.000Z", TDateTime::Encode(2016, 7, 15, 9)},
        {"2016-07-15T12:00:00.000-03:00", TDateTime::Encode(2016, 7, 15, 12)},
        {"2016-01-15T12:00:00.000-03:00", TDateTime::Encode(2016, 1, 15, 13)},  // summer: -02:00
        {"2016-07-15T12:00:00", TDateTime::Encode(2016, 7, 15, 12)},
        {"1899-12-30T00:00:00.000", TDateTime()},
    };
    for (const Caso& c : casos) {
        auto d = std::make_shared<TDocumentoTeste>();
        d->FromXML(std::string("<Item><Emissao Type=\"TDateTime\">") + c.texto +
                   "</Emissao></Item>");
        EXPECT_EQ(d->FEmissao, c.esperado) << c.texto;
    }
}

// Reading skips IsPersistent, unknown elements even with bad values, nested unknown elements and
// the read-only Dobro. It trims spaces around numbers and matches element names regardless of
// case, so nome fills Nome.
TEST_F(XmlTest, IgnoresUnknownElementsAndReadOnlyProperties) {
    auto d = std::make_shared<TDocumentoTeste>();
    d->FromXML(
        "<Item Type=\"DocumentoTeste\">"
        "<IsPersistent Type=\"Boolean\">True</IsPersistent>"
        "<Desconhecido Type=\"Integer\">abc</Desconhecido>"
        "<Dobro Type=\"Integer\">99</Dobro>"
        "<Id Type=\"Integer\"> 42 </Id>"
        "<nome Type=\"string\">nome em minúsculas</nome>"
        "<Outro><Filho>x</Filho></Outro>"
        "</Item>");
    EXPECT_FALSE(d->GetIsPersistent());
    EXPECT_EQ(d->FId, 42);
    EXPECT_EQ(d->GetNome(), "nome em minúsculas");
}

// Each message must start with the given text, and bad values are followed by the property.
// 99999999999 is refused as too large for Integer. Malformed text, empty input and a DOCTYPE
// declaring an entity all give the invalid-XML prefix. An unregistered Type inside an object
// reference gives the factory's error.
TEST_F(XmlTest, BadInputRaises) {
    struct Caso {
        const char* xml;
        const char* mensagem;  // start of the message
    };
    const Caso casos[] = {
        {"<Item><Id Type=\"Integer\">12a</Id></Item>",
         "\"12a\" não é um número válido (propriedade \"Id\""},
        {"<Item><Id Type=\"Integer\">99999999999</Id></Item>", "\"99999999999\" não é um número"},
        {"<Item><Peso Type=\"Double\">1,5</Peso></Item>", "\"1,5\" não é um número válido"},
        {"<Item><Cor Type=\"TCor\">corRoxo</Cor></Item>", "\"corRoxo\" não é um valor de TCor"},
        {"<Item><Ativo Type=\"Boolean\">Sim</Ativo></Item>", "\"Sim\" não é um valor de Boolean"},
        {"<Item><Emissao Type=\"TDateTime\">15/01/2016</Emissao></Item>",
         "\"15/01/2016\" não é uma data"},
        {"<Item><Id>1</Item>", "XML inválido"},
        {"", "XML inválido"},
        {"<!DOCTYPE Item [<!ENTITY e \"x\">]><Item><Nome>&e;</Nome></Item>", "XML inválido"},
        {"<Item><Principal Type=\"Inexistente\"><A/></Principal></Item>",
         "Entidade \"Inexistente\" não Registrada na Factory!"},
    };
    for (const Caso& c : casos) {
        auto d = std::make_shared<TDocumentoTeste>();
        try {
            d->FromXML(c.xml);
            // ADD_FAILURE rather than FAIL lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error: " << c.xml;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.mensagem, 0), 0u) << e.what();
        }
    }
}

// IsPersistent is not copied, so it is reset on the source before the written forms are compared.
// The pointer checks show that the list, its items and the nested object are all new objects.
TEST_F(XmlTest, CloneCopiesDeeplyButNotIsPersistent) {
    doc->SetIsPersistent(true);
    const auto clone = Cast<TDocumentoVendaTeste>(doc->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, doc);
    EXPECT_FALSE(clone->GetIsPersistent());
    doc->SetIsPersistent(false);
    EXPECT_EQ(clone->ToXML(), doc->ToXML());
    EXPECT_NE(clone->FItens, doc->FItens);
    EXPECT_NE(clone->FItens->First(), doc->FItens->First());
    EXPECT_NE(clone->FPrincipal, doc->FPrincipal);
}

// Only lists are emptied; the Principal reference stays the same object.
TEST_F(XmlTest, ClearListsEmptiesEveryList) {
    const auto principal = doc->FPrincipal;
    doc->ClearLists();
    EXPECT_TRUE(doc->FItens->IsEmpty());
    EXPECT_TRUE(doc->FExtras->IsEmpty());
    EXPECT_EQ(doc->FPrincipal, principal);
}

// Values go by property name and are converted by kind. Cor 1 gives corVerde, the string "N" gives
// the Char 'N', and Numero takes 2 to the 40th, beyond 32 bits.
TEST_F(XmlTest, CreateWithValuesSetsByNameAndRefusesTheRest) {
    const auto d = TDocumentoTeste::CreateWithValues({{"Id", 5},
                                                      {"Nome", "Loja"},
                                                      {"Total", Currency::Parse("2.5")},
                                                      {"Peso", 1.25},
                                                      {"Ativo", true},
                                                      {"Cor", 1},
                                                      {"Situacao", "N"},
                                                      {"Emissao", TDateTime::Encode(2020, 2, 3)},
                                                      {"Numero", std::int64_t{1} << 40}});
    EXPECT_EQ(d->FId, 5);
    EXPECT_EQ(d->GetNome(), "Loja");
    EXPECT_EQ(d->FTotal, Currency::Parse("2.5"));
    EXPECT_EQ(d->FPeso, 1.25);
    EXPECT_TRUE(d->FAtivo);
    EXPECT_EQ(d->FCor, TCor::corVerde);
    EXPECT_EQ(d->FSituacao, 'N');
    EXPECT_EQ(d->FEmissao, TDateTime::Encode(2020, 2, 3));
    EXPECT_EQ(d->FNumero, std::int64_t{1} << 40);

    // Refused are an unknown name, an object reference, the read-only Dobro, a null, text that is
    // not a number, and 7, which is no value of TCor. Every refusal gives the same message with
    // only the property name.
    const std::pair<const char*, Variant> recusados[] = {
        {"Inexistente", 1},      {"Principal", 1}, {"Dobro", 1},
        {"Id", Variant::Null()}, {"Id", "doze"},   {"Cor", 7},
    };
    for (const auto& [nome, valor] : recusados) {
        try {
            TDocumentoTeste::CreateWithValues({{nome, valor}});
            ADD_FAILURE() << "no error: " << nome;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Não foi possível configurar a propriedade \"") + nome + "\"");
        }
    }
}

// Properties() lists IsPersistent first, then the four audit stamps, then the class's own Codigo.
// Clone copies the stamps that were set through their setters.
TEST_F(XmlTest, PersistentClassCarriesItsAuditStamps) {
    const auto c = Cast<TCadastroTeste>(TFactory::CreateEntity("CadastroTeste"));
    c->FCodigo = 3;
    c->SetUsu_Inclusao(11);
    c->SetDt_Alteracao(TDateTime::Encode(2015, 5, 6, 7, 8, 9));
    std::vector<std::string> nomes;
    for (const Property& p : c->Properties()) nomes.push_back(p.name);
    EXPECT_EQ(nomes, (std::vector<std::string>{"IsPersistent", "Dt_Alteracao", "Usu_Alteracao",
                                               "Dt_Inclusao", "Usu_Inclusao", "Codigo"}));
    const auto copia = Cast<IPersistentIntf>(c->Clone());
    EXPECT_EQ(copia->GetUsu_Inclusao(), 11);
    EXPECT_EQ(copia->GetDt_Alteracao(), TDateTime::Encode(2015, 5, 6, 7, 8, 9));
    EXPECT_EQ(Cast<TCadastroTeste>(copia)->FCodigo, 3);
}

// Exactly the five markup characters are replaced. An existing entity is escaped again, and
// non-ASCII text is left alone.
TEST(EscapeXmlTest, ReplacesTheFiveMarkupCharacters) {
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"sem nada", "sem nada"},
        {"a&b", "a&amp;b"},
        {"&amp;", "&amp;amp;"},
        {"<x a='1' b=\"2\">", "&lt;x a=&apos;1&apos; b=&quot;2&quot;&gt;"},
        {"ação", "ação"},
    };
    for (const auto& [entrada, saida] : casos) EXPECT_EQ(TBaseHelper::EscapeXML(entrada), saida);
}

}  // namespace
}  // namespace zel::teste
