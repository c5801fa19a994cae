// The fast signing road against the libxml2 road: for every input the fast
// reader accepts, both must give the same code, message and bytes.
#include <gtest/gtest.h>

#include "certificados_teste.h"
#include "emission/componente/assinador.h"

namespace zel {
namespace {

using componente::AssinarXmlPor;
using componente::AssinarXmlQrCodePor;
using componente::Caminho;
using teste::Trocar;

// Fixed QR-code parameters shared by every QR comparison in this file.
const componente::ParametrosQrCode kQr{"000001", "0123456789ABCDEF0123456789ABCDEF0123", "100",
                                       "https://www.homologacao.nfce.fazenda.sp.gov.br/"
                                       "NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"};

// Where two outputs first differ, with a little context (whole documents
// would drown the failure message).
std::string Diferenca(const std::string& a, const std::string& b) {
    // Gives the empty string for equal outputs, so tests can compare the result with "" and print
    // the difference only when it is not empty.
    if (a == b) return "";
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Context starts 40 bytes before the first difference, clamped at 0; a difference at byte 1000
    // prints bytes 960 to 1059 of each output.
    const std::size_t ini = i < 40 ? 0 : i - 40;
    return "byte " + std::to_string(i) + ":\n  " + a.substr(ini, 100) + "\n  " + b.substr(ini, 100);
}

// One corpus entry; the signed element defaults to infNFe and is overridden only by the "outro
// elemento" case.
struct Caso {
    const char* nome;
    std::string xml;
    std::string elemento = "infNFe";
};

class CaminhosTest : public ::testing::Test {
  protected:
    // Both roads on the same input; answers the fast road's result.
    ResultadoAssinaturaXml Comparar(const std::string& xml, const std::string& elemento) {
        // Both roads share one certificate cache, so the second road may read the certificate that
        // the first road stored.
        const auto rapido = AssinarXmlPor(Caminho::kRapido, xml, elemento, texto, cache);
        const auto libxml2 = AssinarXmlPor(Caminho::kLibxml2, xml, elemento, texto, cache);
        EXPECT_TRUE(rapido.has_value()) << "a via rápida recusou a entrada";
        // When the fast road refuses the input, the failed expectation is recorded and a
        // value-initialized result is returned instead of dereferencing an empty optional.
        if (!rapido) return {};
        EXPECT_EQ(rapido->codigo, libxml2->codigo) << libxml2->mensagem;
        EXPECT_EQ(rapido->mensagem, libxml2->mensagem);
        EXPECT_EQ(rapido->detalhe, libxml2->detalhe);
        EXPECT_EQ(Diferenca(rapido->xml, libxml2->xml), "");
        return *rapido;
    }

    // Same comparison for QR-code signing; it also compares the QR-code text and the digest value,
    // and has no detail field to check.
    ResultadoAssinaturaQrCode CompararQr(const std::string& xml) {
        const auto rapido = AssinarXmlQrCodePor(Caminho::kRapido, xml, texto, kQr, cache);
        const auto libxml2 = AssinarXmlQrCodePor(Caminho::kLibxml2, xml, texto, kQr, cache);
        EXPECT_TRUE(rapido.has_value()) << "a via rápida recusou a entrada";
        if (!rapido) return {};
        EXPECT_EQ(rapido->codigo, libxml2->codigo) << libxml2->mensagem;
        EXPECT_EQ(rapido->mensagem, libxml2->mensagem);
        EXPECT_EQ(rapido->qrCode, libxml2->qrCode);
        EXPECT_EQ(rapido->digestValue, libxml2->digestValue);
        EXPECT_EQ(Diferenca(rapido->xml, libxml2->xml), "");
        return *rapido;
    }

    // Fixture state: the shared certificate set, the modern certificate, a cache that lives for
    // one test, and the generator's NFC-e.
    const teste::CertificadosDeTeste& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 texto = certs.A1(certs.pfxModerno);
    componente::CacheCertificados cache;
    const std::string nfce = teste::NfceDezItens();
};

// Variations of the generator's NFC-e within the fast reader's subset.
std::vector<Caso> Corpus(const std::string& nfce) {
    const std::string infCpl =
        "<infCpl>EMITIDA EM CONTINGÊNCIA OFF-LINE; CAIXA 3 &amp; OPERADOR 12</infCpl>";
    const std::string abreInf =
        R"(<infNFe versao="3.10" Id="NFe35151212345678000195650010000001239123456780">)";
    // Everything from "<NFe" onward, which drops the declaration and the line break after it.
    const std::string semDeclaracao = nfce.substr(nfce.find("<NFe"));
    return {
        {"gerador", nfce},
        {"atributos com escapes",
         Trocar(nfce, "<det nItem=\"1\">",
                "<det nItem=\"1\" z=\"a &amp; b &lt; c &quot; d &gt; e &#9;&#10;&#13;&#x41;\" "
                "b=\"tab\tlf\ncrlf\r\ncr\rfim\" a='aspas \"simples\" e &apos;'>")},
        {"texto com escapes e Unicode",
         Trocar(nfce, infCpl,
                "<infCpl>CR&#13;LF&#10; a &gt; b ]]&gt; c ]] &lt;d&gt; Ação 中文 😀 &#x1F600; "
                "linha\r\nnova\rsó CR\tTAB &#xE9;&#233;</infCpl>")},
        {"CDATA", Trocar(Trocar(nfce, "<xProd>DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS</xProd>",
                                "<xProd><![CDATA[DIPIRONA & <SÓDICA>\r\n]]]></xProd>"),
                         infCpl, "<infCpl>a<![CDATA[]]>b<![CDATA[ ]]></infCpl>")},
        {"elemento só com brancos", Trocar(nfce, infCpl, "<infCpl> \r\n\t </infCpl>")},
        {"elemento vazio e brancos entre tags",
         Trocar(nfce, "<transp>\r\n", "<transp >\r\n\t<vazio/>  <vazio2></vazio2>\r\n")},
        {"aspas simples e ordem dos atributos",
         Trocar(
             nfce, abreInf,
             R"(<infNFe  versao = '3.10'   Id='NFe35151212345678000195650010000001239123456780' >)")},
        {"xmlns depois dos atributos e repetido",
         Trocar(
             Trocar(nfce, R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe">)",
                    R"(<NFe a="1" xmlns="http://www.portalfiscal.inf.br/nfe">)"),
             abreInf,
             R"(<infNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="3.10" Id="NFe35151212345678000195650010000001239123456780">)")},
        {"outro namespace num descendente",
         Trocar(nfce, "<transp>", R"(<transp><x xmlns="https://exemplo.com.br/outro#v"><y/></x>)")},
        {"sem declaração", semDeclaracao},
        {"declaração sem codificação",
         "<?xml version='1.0' ?>\r\n" +
             Trocar(semDeclaracao, "nItem=\"1\"", "nItem=\"1\" x=\"Ó中😀\"")},
        {"declaração utf-8 minúsculo", Trocar(nfce, "encoding=\"UTF-8\"", "encoding='utf-8'")},
        {"BOM e declaração", "\xEF\xBB\xBF" + Trocar(nfce, "nItem=\"1\"", "nItem=\"1\" x=\"Ó\"")},
        {"BOM sem declaração",
         "\xEF\xBB\xBF" + Trocar(semDeclaracao, "nItem=\"1\"", "nItem=\"1\" x=\"Ó\"")},
        {"BOM e declaração sem codificação",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>" +
             Trocar(semDeclaracao, "nItem=\"1\"", "nItem=\"1\" x=\"Ó\"")},
        {"elemento mais fundo com irmãos",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc versao=\"3.10\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n<antes>1</antes>\r\n" +
             Trocar(semDeclaracao, "</infNFe>", "</infNFe>\r\n<depois>x</depois>") +
             "<protNFe versao=\"3.10\"><infProt Id=\"ID1\"/></protNFe>\r\n</nfeProc>\r\n"},
        {"sem namespace", "<NFe><infNFe Id=\"NFe1\" b=\"2\" a=\"1\"><a>1</a><b/></infNFe></NFe>"},
        {"outro elemento", nfce, "emit"},
    };
}

TEST_F(CaminhosTest, FastPathEqualsLibxml2OnTheCorpus) {
    for (const auto& c : Corpus(nfce)) {
        SCOPED_TRACE(c.nome);
        // emit carries no Id attribute, so this case is expected to fail on both roads.
        if (c.elemento == "emit") {
            // emit has no Id: both roads answer 5303.
            EXPECT_EQ(Comparar(c.xml, c.elemento).codigo, 5303);
            continue;
        }
        const auto r = Comparar(c.xml, c.elemento);
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
        // The signed output signs again alike on both roads (an earlier
        // Signature is replaced), and from then on to the same bytes.
        const auto denovo = Comparar(r.xml, c.elemento);
        EXPECT_EQ(Diferenca(Comparar(denovo.xml, c.elemento).xml, denovo.xml), "");
    }
}

TEST_F(CaminhosTest, FastPathEqualsLibxml2WithQrCode) {
    const auto corpus = Corpus(nfce);
    for (const auto& c : corpus) {
        // Only infNFe cases take part here, and the namespace-free document is left out.
        if (std::string_view(c.nome) == "sem namespace" || c.elemento != "infNFe") continue;
        SCOPED_TRACE(c.nome);
        const auto r = CompararQr(c.xml);
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
        // Re-signing a document with Signature and infNFeSupl replaces both.
        const auto denovo = CompararQr(r.xml);
        EXPECT_EQ(Diferenca(CompararQr(denovo.xml).xml, denovo.xml), "");
    }
}

TEST_F(CaminhosTest, FastPathOutputIsValidAgainstTheSchema) {
    // The generator's shape with the variations the layout allows.
    const std::string semDeclaracao = nfce.substr(nfce.find("<NFe"));
    for (const std::string& xml :
         {"\xEF\xBB\xBF" + nfce, semDeclaracao,
          Trocar(nfce, "CAIXA 3 &amp; OPERADOR 12", "CAIXA 3 &#38; OPERADOR &lt;12&gt; ÁÉÍ")}) {
        const auto r = Comparar(xml, "infNFe");
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        EXPECT_EQ(teste::XmllintErros(r.xml), "");
        const auto q = CompararQr(xml);
        ASSERT_EQ(q.codigo, 5300) << q.mensagem;
        EXPECT_EQ(teste::XmllintErros(q.xml), "");
    }
}

TEST_F(CaminhosTest, FailuresInsideTheSubsetHaveTheSameCode) {
    // Each case fails inside the fast reader's subset, so both roads must agree on the code.
    const struct {
        const char* nome;
        std::string xml;
        std::string elemento;
        int codigo;
    } casos[] = {
        {"elemento ausente", "<NFe><outro Id=\"a\"/></NFe>", "infNFe", 5302},
        {"nome vazio", nfce, "", 5302},
        {"sem Id", Trocar(nfce, " Id=\"NFe", " Xd=\"NFe"), "infNFe", 5303},
        {"Id vazio", "<NFe><infNFe Id=''/></NFe>", "infNFe", 5303},
        {"raiz", "<infNFe Id=\"NFe1\"><a>1</a></infNFe>", "infNFe", 5308},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Comparar(c.xml, c.elemento).codigo, c.codigo);
    }
    // The unchanged document still signs with the same fixture and cache, so the failures above
    // come from the inputs alone.
    EXPECT_EQ(Comparar(nfce, "infNFe").codigo, 5300);
    // A bad certificate does not make the fast road refuse the input: it still answers, with 5305.
    const auto certRuim =
        AssinarXmlPor(Caminho::kRapido, nfce, "infNFe", CertificadoA1{"@@", "x"}, cache);
    ASSERT_TRUE(certRuim.has_value());
    EXPECT_EQ(certRuim->codigo, 5305);
    // QR-code data the layout refuses, found after the signing.
    EXPECT_EQ(CompararQr(Trocar(nfce, "<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>")).mensagem,
              "Dados do XML inválidos para o QR-Code. Campo: tpAmb.");
    // vNF written as CDATA also gives 5313 on both roads.
    EXPECT_EQ(CompararQr(Trocar(nfce, "<vNF>147.70</vNF>", "<vNF><![CDATA[147.7]]></vNF>")).codigo,
              5313);
}

TEST_F(CaminhosTest, ASignedElementNamedSignatureIsNotReplaced) {
    // The old Signature beside the signed element goes, never the element
    // itself (the libxml2 road used to free it and read freed memory).
    const std::string xml =
        R"(<NFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#" Id="s1"><a>1</a></Signature>)"
        R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><b/></Signature></NFe>)";
    // The element to sign is itself named Signature; only the second Signature, the earlier
    // signature next to it, may be replaced.
    const auto r = Comparar(xml, "Signature");
    ASSERT_EQ(r.codigo, 5300) << r.mensagem;
    EXPECT_TRUE(r.xml.starts_with(
        R"(<?xml version="1.0" encoding="UTF-8"?><NFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#" Id="s1"><a>1</a></Signature><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo>)"));
    // "<b/>" was the content of the replaced Signature, so it must be gone.
    EXPECT_EQ(r.xml.find("<b/>"), std::string::npos);
}

TEST_F(CaminhosTest, OutsideTheSubsetGoesToLibxml2) {
    const std::string corpo = nfce.substr(nfce.find("<NFe"));
    const struct {
        const char* nome;
        std::string xml;
        int codigo;  // of the public API, which falls back to libxml2
    } casos[] = {
        {"comentário", Trocar(nfce, "<ide>", "<ide><!-- gerado -->"), 5300},
        {"comentário fora da raiz", nfce + "<!-- fim -->", 5300},
        {"instrução de processamento", Trocar(nfce, "<ide>", "<ide><?marca x?>"), 5300},
        // No DTD belongs in an NF-e: it could declare IDs or default attributes.
        {"DOCTYPE", "<?xml version=\"1.0\"?><!DOCTYPE NFe>" + corpo, 5301},
        {"namespace com prefixo",
         "<n:NFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:infNFe Id=\"NFe1\"><n:a>1</n:a>"
         "</n:infNFe></n:NFe>",
         5300},
        {"atributo xml:lang", Trocar(nfce, "<infAdic>", "<infAdic xml:lang=\"pt\">"), 5300},
        {"codificação windows-1252", Trocar(nfce, "UTF-8", "windows-1252"), 5300},
        {"declaração standalone", Trocar(nfce, "encoding=\"UTF-8\"", "standalone=\"yes\""), 5300},
        {"CDATA seguidas", Trocar(nfce, "<infCpl>", "<infCpl><![CDATA[a]]><![CDATA[b]]>"), 5300},
        {"Id com &", Trocar(nfce, "Id=\"NFe", "Id=\"&amp;NFe"), 5300},
        {"namespace relativo", "<NFe xmlns=\"nfe\"><infNFe Id=\"NFe1\"><a>1</a></infNFe></NFe>",
         5308},
        {"entidade desconhecida", Trocar(nfce, "&amp;", "&nbsp;"), 5301},
        {"]]> no texto", Trocar(nfce, "CAIXA 3", "CAIXA ]]> 3"), 5301},
        {"UTF-8 inválido",
         Trocar(nfce, "SÓDICA",
                "S\xD3"
                "DICA"),
         5301},
        {"caractere de controle", Trocar(nfce, "CAIXA 3", "CAIXA \x01 3"), 5301},
        {"truncado", nfce.substr(0, 500), 5301},
        {"vazio", "", 5301},
        {"tag sem fechar", Trocar(nfce, "</ide>", "</idx>"), 5301},
        {"atributo repetido", Trocar(nfce, "<det nItem=\"1\">", "<det nItem=\"1\" nItem=\"2\">"),
         5301},
    };
    auto componente = CriarNFeUtilComponente();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case here must make the fast road answer with an empty optional.
        EXPECT_FALSE(AssinarXmlPor(Caminho::kRapido, c.xml, "infNFe", texto, cache).has_value());
        // The public API falls back to the libxml2 road, so its bytes must match that road's,
        // whether it succeeds (5300), fails to parse (5301) or rejects the root (5308).
        const auto publico = componente->AssinarXML(c.xml, "infNFe", texto);
        const auto libxml2 = AssinarXmlPor(Caminho::kLibxml2, c.xml, "infNFe", texto, cache);
        EXPECT_EQ(publico.codigo, c.codigo) << publico.mensagem;
        EXPECT_EQ(publico.xml, libxml2->xml);
        if (c.codigo == 5300) {
            EXPECT_TRUE(teste::XmlsecVerifica(publico.xml, certs.certPem));
        }
    }
}

TEST_F(CaminhosTest, PublicApiUsesTheFastPathForTheGeneratorsDocument) {
    // The public tests (xmlsec1, xmllint) then cover the fast road's bytes.
    EXPECT_TRUE(AssinarXmlPor(Caminho::kRapido, nfce, "infNFe", texto, cache).has_value());
    EXPECT_TRUE(AssinarXmlQrCodePor(Caminho::kRapido, nfce, texto, kQr, cache).has_value());
    const auto r = CriarNFeUtilComponente()->AssinarXML(nfce, "infNFe", texto);
    // The public API returns exactly the fast road's bytes, so the xmlsec1 and xmllint tests of
    // the public API also check the fast road.
    EXPECT_EQ(r.xml, AssinarXmlPor(Caminho::kRapido, nfce, "infNFe", texto, cache)->xml);
}

}  // namespace
}  // namespace zel
