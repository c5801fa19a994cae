#include "framework/util/xml.h"
#include "framework/core/errors.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

namespace zel {
namespace {

std::string TextoDaRaiz(const XmlDocPtr& doc) {
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    xmlChar* conteudo = xmlNodeGetContent(raiz);
    std::string texto(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    return texto;
}

TEST(CarregarXml, ReplacesTheDeclarationAndKeepsTheTextUtf8) {
    const std::pair<std::string, std::string> casos[] = {
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>ação €</a>", "ação €"},
        {"<?xml version='1.0' encoding='windows-1252' standalone='yes' ?>\n<a>Ú “x”</a>", "Ú “x”"},
        {"  \n<?xml version=\"1.0\"?><a>x</a>", "x"},  // blanks before the declaration go with it
        {"<a><b>1</b><b>2</b></a>", "12"},
    };
    for (const auto& [texto, esperado] : casos) {
        const XmlDocPtr doc = CarregarXml(texto);
        ASSERT_NE(doc, nullptr) << texto;
        EXPECT_EQ(TextoDaRaiz(doc), esperado);
        EXPECT_STREQ(reinterpret_cast<const char*>(doc->encoding), "UTF-8");
    }
}

TEST(CarregarXml, InvalidTextGivesNeitherDocumentNorMessage) {
    for (const std::string texto :
         {"<a><b></a>", "", "texto solto", "<?xml version=\"1.0\"?>", "<a>&x;</a>"}) {
        testing::internal::CaptureStderr();
        const XmlDocPtr doc = CarregarXml(texto);
        const std::string saida = testing::internal::GetCapturedStderr();
        EXPECT_EQ(doc, nullptr) << texto;
        EXPECT_EQ(saida, "") << texto;
    }
}

// The declaration is read where one may stand, at the start (after a
// byte-order mark); "<?xml" elsewhere is markup like any other.
TEST(CarregarXml, DeclarationOnlyAtTheStart) {
    const std::pair<std::string, std::string> aceitos[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>bom</a>", "bom"},
        {"<?xml version=\"1.0\"?><a><![CDATA[<?xml version=\"1.0\"?>x]]></a>",
         "<?xml version=\"1.0\"?>x"},
        {"<?xml version=\"1.0\"?><?xml-stylesheet href=\"a.xsl\"?><a>estilo</a>", "estilo"},
        {"<?xml-stylesheet href=\"a.xsl\"?><a>sem declaracao</a>", "sem declaracao"},
        {"<a>1<?xml-instrucao?>2</a>", "12"},
        {"\xEF\xBB\xBF \r\n<?xml version=\"1.0\"?>\n<a>bom e linhas</a>", "bom e linhas"},
    };
    for (const auto& [texto, esperado] : aceitos) {
        const XmlDocPtr doc = CarregarXml(texto);
        ASSERT_NE(doc, nullptr) << texto;
        EXPECT_EQ(TextoDaRaiz(doc), esperado) << texto;
    }
    for (const std::string texto : {
             "<Item Type=\"A\">REAL</Item><?xml version=\"1.0\"?><Item Type=\"A\">INJETADO</Item>",
             "<a>REAL<?xml version=\"1.0\"?></a>",
             "<!-- c --><?xml version=\"1.0\"?><a/>",
             "<?xml version=\"1.0\"?><?xml version=\"1.0\"?><a/>",
             "<?xml garbage?><a/>",
             "<?xml encoding=",
         }) {
        EXPECT_EQ(CarregarXml(texto), nullptr) << texto;
    }
}

// libxml2 cuts a text node over 10 MB that follows an entity reference and
// still answers with a document, reporting the cut only as an error: the
// document must be refused, not read without the rest.
TEST(LerXml, RefusesTheDocumentWhenTheParserRecordsAnError) {
    const std::string cortado = "<NFe><infNFe Id=\"NFe1\"><b>x&amp;" +
                                std::string(10'000'010, 'A') + "</b><c>depois</c></infNFe></NFe>";
    ASSERT_LE(cortado.size(), kTamanhoMaximoXml);  // refused by the parser, not the size cap
    const std::pair<std::string, std::string> casos[] = {
        {cortado, "huge text node"},
        {"<a><p:b/></a>", "Namespace prefix p on b is not defined"},
    };
    for (const auto& [texto, mensagem] : casos) {
        testing::internal::CaptureStderr();
        try {
            (void)LerXml(texto);
            ADD_FAILURE() << "aceito: " << texto.substr(0, 60);
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(mensagem), std::string::npos) << e.what();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(CarregarXml(texto), nullptr);
    }
    // A warning is not an error: a relative namespace URI is read.
    EXPECT_NE(CarregarXml("<a xmlns=\"relativo\">x</a>"), nullptr);
}

TEST(LerXml, RefusesATextOverTheLimitBeforeParsing) {
    const std::string acima = "<a>" + std::string(kTamanhoMaximoXml - 6, 'x') + "</a>";
    ASSERT_EQ(acima.size(), kTamanhoMaximoXml + 1);
    try {
        (void)LerXml(acima);
        ADD_FAILURE() << "aceito";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "XML inválido: texto maior que " + std::to_string(kTamanhoMaximoXml) + " bytes");
    }
}

}  // namespace
}  // namespace zel
