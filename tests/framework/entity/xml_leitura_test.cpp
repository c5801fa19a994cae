/*
 * Feeds FromXML broken, oversized or unusual input and checks three things. First, a failure
 * message ends with the property, its class and the element path down to the bad value. Second,
 * cut-off text, misplaced declarations and bad Char values are refused, and the target is left
 * unchanged. Third, any text, CR included, comes back unchanged through Clone and through a ToXML
 * then FromXML pair. The fixture only registers the test entities. Erro turns a thrown Exception
 * into its message so that cases can compare text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entidades_teste.h"

// Reading the entity XML form from hostile or unusual text: where an error
// is reported, what the parser must refuse, and texts that must come back
// byte for byte.
namespace zel::teste {
namespace {

class XmlLeituraTest : public ::testing::Test {
  protected:
    void SetUp() override { RegistrarEntidadesDeTeste(); }
};

// Returns the message of the Exception the call throws, or "(sem erro)" when it throws nothing, so
// a missing error shows up as a failed text comparison. Exceptions of other types are not caught
// here.
std::string Erro(const std::function<void()>& ler) {
    try {
        ler();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(sem erro)";
}

// Wraps property elements in an ItemTeste root, the form one list element takes.
std::string ItemXml(const std::string& propriedades) {
    return "<Item Type=\"ItemTeste\">" + propriedades + "</Item>";
}

// The path counts list elements from 1 and names the root by the class being read, even when the
// root Item has no Type. With one good and one bad item, the bad one is Item[2].
TEST_F(XmlLeituraTest, ErrorNamesThePathWhereItBroke) {
    const std::string bom = ItemXml("<Quantidade Type=\"Integer\">1</Quantidade>");
    const std::string ruim = ItemXml("<Quantidade Type=\"Integer\">x1</Quantidade>");
    struct Caso {
        std::string xml;
        std::string fimDaMensagem;
    };
    // The third case shows that property elements without a Type attribute are still read, and
    // that three good items before it put the bad one at Item[4]. The last two cases expect child
    // elements but find plain text.
    const Caso casos[] = {
        {"<Item Type=\"DocumentoTeste\"><Itens Type=\"TBaseList\">" + bom + ruim +
             "</Itens></Item>",
         "(propriedade \"Quantidade\" de TItemTeste em "
         "Item[TDocumentoTeste]/Itens/Item[2]/Quantidade)"},
        {"<Item><Principal Type=\"ItemTeste\"><Preco Type=\"Currency\">1.5.0</Preco></Principal>"
         "</Item>",
         "(propriedade \"Preco\" de TItemTeste em Item[TDocumentoTeste]/Principal/Preco)"},
        {"<Item><Extras Type=\"TBaseList\">" + bom + bom + bom +
             ItemXml("<Descricao>a</Descricao><Quantidade>9z</Quantidade>") + "</Extras></Item>",
         "em Item[TDocumentoTeste]/Extras/Item[4]/Quantidade)"},
        {"<Item><Id Type=\"Integer\">1</Id><Cor Type=\"TCor\">roxo</Cor></Item>",
         "(propriedade \"Cor\" de TDocumentoTeste em Item[TDocumentoTeste]/Cor)"},
        {"<Item><Itens Type=\"TBaseList\">" + bom + "<Item Type=\"ItemTeste\">texto</Item>" +
             "</Itens></Item>",
         "texto onde se esperavam elementos em Item[TDocumentoTeste]/Itens/Item[2]"},
        {"<Item><Principal Type=\"ItemTeste\">abc</Principal></Item>",
         "texto onde se esperavam elementos em Item[TDocumentoTeste]/Principal"},
    };
    for (const Caso& c : casos) {
        auto d = std::make_shared<TDocumentoTeste>();
        const std::string msg = Erro([&] { d->FromXML(c.xml); });
        EXPECT_TRUE(msg.ends_with(c.fimDaMensagem)) << msg << "\n" << c.xml;
        EXPECT_TRUE(d->FItens->IsEmpty());  // a list read in place stays as it was
    }
    // Through a list read on its own.
    const auto lista = TFactory::NewList();
    const std::string msg = Erro(
        [&] { lista->FromXML("<TBaseList Type=\"TBaseList\">" + bom + ruim + "</TBaseList>"); });
    EXPECT_TRUE(msg.ends_with("em TBaseList/Item[2]/Quantidade)")) << msg;
}

// libxml2 cuts a text node over 10 MB that follows an entity reference and
// goes on: read as it came, the text would end at "x&" and every property
// after it would be lost without a word.
TEST_F(XmlLeituraTest, RefusesWhatTheParserCutShort) {
    // Ten million and ten 'A's after the entity reference put the text node just past the size at
    // which the parser cuts it.
    const std::string longo = "x&amp;" + std::string(10'000'010, 'A');
    const std::string entidade = "<Item Type=\"DocumentoTeste\"><Nome Type=\"string\">" + longo +
                                 "</Nome><Id Type=\"Integer\">5</Id></Item>";
    auto d = std::make_shared<TDocumentoTeste>();
    EXPECT_NE(Erro([&] { d->FromXML(entidade); }).find("huge text node"), std::string::npos);
    // Nothing is applied when the read fails, not even Id, whose element comes after the long
    // text.
    EXPECT_EQ(d->FId, 0);
    EXPECT_EQ(d->GetNome(), "");

    const auto lista = TFactory::NewList();
    const std::string listaXml = "<TBaseList Type=\"TBaseList\">" +
                                 ItemXml("<Descricao Type=\"string\">" + longo + "</Descricao>") +
                                 "</TBaseList>";
    EXPECT_NE(Erro([&] { lista->FromXML(listaXml); }).find("huge text node"), std::string::npos);
    EXPECT_TRUE(lista->IsEmpty());
}

// A declaration is refused when it follows the root element, comes a second time, or comes after a
// comment. The whole text is then invalid and Nome stays untouched. A byte-order mark, another
// declared encoding, a later processing instruction and declaration text inside CDATA are all
// accepted.
TEST_F(XmlLeituraTest, DeclarationOnlyAtTheStart) {
    const std::string real =
        "<Item Type=\"DocumentoTeste\"><Nome Type=\"string\">REAL</Nome></Item>";
    const std::string injetado =
        "<Item Type=\"DocumentoTeste\"><Nome Type=\"string\">INJETADO</Nome></Item>";
    const std::string recusados[] = {
        real + "<?xml version=\"1.0\"?>" + injetado,
        "<?xml version=\"1.0\"?>" + real + "<?xml version=\"1.0\"?>" + injetado,
        "<!-- -->" + std::string("<?xml version=\"1.0\"?>") + real,
    };
    for (const std::string& xml : recusados) {
        auto d = std::make_shared<TDocumentoTeste>();
        // rfind at position 0 checks that the message starts with the prefix rather than merely
        // contains it.
        EXPECT_EQ(Erro([&] { d->FromXML(xml); }).rfind("XML inválido", 0), 0u) << xml;
        EXPECT_EQ(d->GetNome(), "") << xml;
    }

    const std::pair<std::string, std::string> aceitos[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + real, "REAL"},
        {"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>" + real,
         "REAL"},
        {"<Item><Nome Type=\"string\"><![CDATA[<?xml version=\"1.0\"?><a/>]]></Nome></Item>",
         "<?xml version=\"1.0\"?><a/>"},
    };
    for (const auto& [xml, nome] : aceitos) {
        auto d = std::make_shared<TDocumentoTeste>();
        d->FromXML(xml);
        EXPECT_EQ(d->GetNome(), nome) << xml;
    }
}

// XML turns CR and CR LF into LF on reading; the form must carry a CR so
// that every text comes back as it was.
TEST_F(XmlLeituraTest, AnyTextSurvivesTheRoundTrip) {
    const std::string textos[] = {
        "linha1\r\nlinha2",
        "\r",
        "fim\r",
        "\r\n\r\n",
        "a\rb\nc\r\n",
        " \t espaços \t ",
        "&#13; &amp; <![CDATA[x]]> ]]>",
        "ação \"aspas\" 'apóstrofo'",
    };
    for (const std::string& texto : textos) {
        auto d = std::make_shared<TDocumentoTeste>();
        d->SetNome(texto);
        d->FAnotacao = Variant(texto);
        // A Char holding only CR must survive the same paths as the strings.
        d->FSituacao = '\r';
        d->FPrincipal = std::make_shared<TItemTeste>();
        d->FPrincipal->SetDescricao(texto);
        auto item = std::make_shared<TItemTeste>();
        item->SetDescricao(texto);
        d->FItens->Add(item);

        // Clone and the ToXML/FromXML pair are checked alike, so both ways of copying must keep CR
        // and CR LF.
        const auto clone = Cast<TDocumentoTeste>(d->Clone());
        auto lido = std::make_shared<TDocumentoTeste>();
        lido->FromXML(d->ToXML());
        for (const auto& copia : {clone, lido}) {
            EXPECT_EQ(copia->GetNome(), texto);
            EXPECT_EQ(copia->FAnotacao.AsString(), texto);
            EXPECT_EQ(copia->FSituacao, '\r');
            EXPECT_EQ(copia->FPrincipal->GetDescricao(), texto);
            ASSERT_EQ(copia->FItens->GetCount(), 1);
            EXPECT_EQ(Cast<IItemTeste>(copia->FItens->First())->GetDescricao(), texto);
        }
        // Writing the read copy again must give the identical form, so the carried CR is written
        // the same way each time.
        EXPECT_EQ(lido->ToXML(), d->ToXML());
    }
}

// A Char is one character of the suite's code page: an accented letter must
// not be split into a lone byte that the XML form can no longer carry.
TEST_F(XmlLeituraTest, CharHoldsOneCharacterOfTheCodePage) {
    // Only the first character is taken and turned into its single code-page byte; the rest of the
    // text is dropped, as "€uro" and "Ãb" show.
    const std::pair<std::string, char> casos[] = {
        {"S", 'S'}, {"ç", '\xE7'}, {"€uro", '\x80'}, {"Ãb", '\xC3'}};
    for (const auto& [texto, byte] : casos) {
        auto d = std::make_shared<TDocumentoTeste>();
        d->FromXML("<Item><Situacao Type=\"Char\">" + texto + "</Situacao></Item>");
        EXPECT_EQ(d->FSituacao, byte) << texto;
        const std::string xml = d->ToXML();
        auto lido = std::make_shared<TDocumentoTeste>();
        lido->FromXML(xml);
        EXPECT_EQ(lido->FSituacao, byte) << xml;
        // CreateWithValues applies the same first-character rule to a string value.
        EXPECT_EQ(TDocumentoTeste::CreateWithValues({{"Situacao", texto}})->FSituacao, byte);
    }
    auto d = std::make_shared<TDocumentoTeste>();
    // A first character outside the code page is refused. The whole text is quoted, followed by
    // the usual property path.
    EXPECT_EQ(Erro([&] { d->FromXML("<Item><Situacao Type=\"Char\">Ωx</Situacao></Item>"); }),
              "\"Ωx\" não começa por um caractere válido (propriedade \"Situacao\" de "
              "TDocumentoTeste em Item[TDocumentoTeste]/Situacao)");
}

}  // namespace
}  // namespace zel::teste
