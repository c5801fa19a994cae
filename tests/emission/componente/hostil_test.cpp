// Inputs an attacker or an unlucky user would give the component: each
// answers a code, none throws, crashes or signs less than it was given.
#include <gtest/gtest.h>

#include "certificados_teste.h"
#include "emission/componente/assinador.h"
#include "emission/componente/nfe_util_componente.h"

namespace zel {
namespace {

using componente::AssinarXmlPor;
using componente::Caminho;

class HostilTest : public ::testing::Test {
  protected:
    const teste::CertificadosDeTeste& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 a1 = certs.A1(certs.pfxModerno);
    std::shared_ptr<INFeUtilComponente> componente = CriarNFeUtilComponente();
};

TEST_F(HostilTest, EachPrefixOfTheDocumentGivesACode) {
    const std::string nfce = teste::NfceDezItens();
    for (std::size_t n = 0; n <= nfce.size(); ++n) {
        const std::string_view prefixo(nfce.data(), n);
        const auto s = componente->AssinarXML(prefixo, "infNFe", a1);
        const auto q = componente->AssinarXMLQRCode(prefixo, a1, "000001", "CSC-DE-TESTE", "100",
                                                    "https://nfce.exemplo.gov.br/c", "0");
        // Only the whole document (give or take its last line end) signs.
        const bool inteiro = n + 2 >= nfce.size();
        ASSERT_EQ(s.codigo, inteiro ? 5300 : 5301) << n << ": " << s.detalhe;
        ASSERT_EQ(q.codigo, inteiro ? 5300 : 5301) << n << ": " << q.detalhe;
    }
    // The declaration cut short used to throw std::out_of_range.
    for (const char* curto : {"<?xml encoding=", "<?xml encoding=\"", "<?xml encoding=\"UTF-8",
                              "\xEF\xBB\xBF<?xml encoding='", "<?xml version='1.0' encoding=?>"}) {
        EXPECT_EQ(componente->AssinarXML(curto, "infNFe", a1).codigo, 5301) << curto;
    }
}

TEST_F(HostilTest, AnErrorTheReaderRecordsRefusesTheDocument) {
    // libxml2 cuts a text node over 10 MB after an entity reference, records
    // an error and still answers a document: it used to be signed as
    // <b>x&amp;</b>, without <c>. Now the size cap refuses it before parsing.
    std::string enorme = "<NFe><infNFe Id=\"NFe1\"><b>x&amp;";
    enorme.append(10'000'010, 'A');
    enorme += "</b><c>depois</c></infNFe></NFe>";
    const auto grande = componente->AssinarXML(enorme, "infNFe", a1);
    EXPECT_EQ(grande.codigo, 5301);
    EXPECT_NE(grande.detalhe.find("acima do limite"), std::string::npos) << grande.detalhe;
    EXPECT_EQ(grande.xml, "");
    // Exactly at the cap it is read; one byte more is not.
    std::string limite = "<NFe><infNFe Id=\"NFe1\"><b>";
    const std::string fim = "</b></infNFe></NFe>";
    limite.append(kMaiorXmlComponente - limite.size() - fim.size(), 'A');
    limite += fim;
    EXPECT_EQ(componente->AssinarXML(limite, "infNFe", a1).codigo, 5300);
    EXPECT_EQ(componente->AssinarXML(limite + " ", "infNFe", a1).codigo, 5301);

    // Errors libxml2 recovers from refuse the document too, on both roads.
    const struct {
        const char* nome;
        std::string xml;
    } recuperaveis[] = {
        {"prefixo não declarado", "<NFe><infNFe Id=\"NFe1\"><x:b>1</x:b></infNFe></NFe>"},
        {"atributo com prefixo não declarado", "<NFe><infNFe Id=\"NFe1\" x:a=\"1\"/></NFe>"},
        {"DOCTYPE com ID declarado",
         "<!DOCTYPE NFe [<!ATTLIST infNFe Id ID #IMPLIED>]><NFe><infNFe Id=\"NFe1\"/></NFe>"},
        {"entidade declarada",
         "<!DOCTYPE NFe [<!ENTITY e \"EEEE\">]><NFe><infNFe Id=\"NFe1\">&e;</infNFe></NFe>"},
    };
    for (const auto& c : recuperaveis) {
        SCOPED_TRACE(c.nome);
        const auto r = componente->AssinarXML(c.xml, "infNFe", a1);
        EXPECT_EQ(r.codigo, 5301) << r.detalhe;
        EXPECT_EQ(r.xml, "");
    }
}

TEST_F(HostilTest, ANamespaceWithMoreThanOneHashEndsTheSameOnBothPaths) {
    componente::CacheCertificados cache;
    for (const std::string xml :
         {"<NFe xmlns=\"http://a.b/x#y#z\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>",
          "<NFe xmlns=\"http://a.b/x\"><infNFe Id=\"NFe1\"><a>1</a></infNFe>"
          "<irmao xmlns=\"http://a.b/x##\"/></NFe>",
          "<NFe><infNFe Id=\"NFe1\"><a xmlns=\"https://a.b/#1#2\">1</a></infNFe></NFe>"}) {
        SCOPED_TRACE(xml);
        EXPECT_FALSE(AssinarXmlPor(Caminho::kRapido, xml, "infNFe", a1, cache).has_value());
        const auto libxml2 = AssinarXmlPor(Caminho::kLibxml2, xml, "infNFe", a1, cache);
        const auto publico = componente->AssinarXML(xml, "infNFe", a1);
        EXPECT_EQ(publico.codigo, libxml2->codigo);
        EXPECT_EQ(publico.xml, libxml2->xml);
        EXPECT_NE(publico.codigo, 5300);
    }
    // One "#" is a plain fragment: the fast road keeps it.
    const std::string umSustenido =
        "<NFe xmlns=\"http://a.b/x#y\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>";
    const auto rapido = AssinarXmlPor(Caminho::kRapido, umSustenido, "infNFe", a1, cache);
    ASSERT_TRUE(rapido.has_value());
    EXPECT_EQ(rapido->codigo, 5300);
}

}  // namespace
}  // namespace zel
