#include "framework/util/xml.h"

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

TEST(CarregarXml, TrocaADeclaracaoEMantemOTextoUtf8) {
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

TEST(CarregarXml, TextoInvalidoNaoDaDocumentoNemMensagem) {
    for (const std::string texto :
         {"<a><b></a>", "", "texto solto", "<?xml version=\"1.0\"?>", "<a>&x;</a>"}) {
        testing::internal::CaptureStderr();
        const XmlDocPtr doc = CarregarXml(texto);
        const std::string saida = testing::internal::GetCapturedStderr();
        EXPECT_EQ(doc, nullptr) << texto;
        EXPECT_EQ(saida, "") << texto;
    }
}

}  // namespace
}  // namespace zel
