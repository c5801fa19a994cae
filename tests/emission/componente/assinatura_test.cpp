/*
 * Tests XML signing through the component's AssinarXML on the generator's NFC-e. It checks the
 * result code and message, the exact bytes of the signed document, verification by
 * teste::XmlsecVerifica against the right and a wrong certificate, schema errors from
 * teste::XmllintErros, and agreement with the xmlsec1 command line. One set of test certificates
 * feeds every test: modern, legacy, keyless and EC PKCS#12 files, PEM certificates, a working
 * folder and a password. Failure inputs are mapped to codes from 5301 to 5308, each with a fixed
 * message and a piece of detail text. The certificate-text adapter is tested for its parsing and
 * for its 5304 answer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>

#include "certificados_teste.h"
#include "emission/componente/certificado_texto.h"
#include "emission/componente/nfe_util_componente.h"
#include "support/comando.h"

namespace zel {
namespace {

using teste::CertificadosDeTeste;

// Google Test builds a new fixture for each test, so every test signs with its own component while
// reading the same certificate set.
class AssinaturaTest : public ::testing::Test {
  protected:
    const CertificadosDeTeste& certs = CertificadosDeTeste::Obter();
    std::shared_ptr<INFeUtilComponente> componente = CriarNFeUtilComponente();
};

// Counts occurrences, overlapping ones included, because each search restarts one byte past the
// previous hit rather than past its end.
std::size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

TEST_F(AssinaturaTest, SignsTheGeneratorsNfceWithModernAndLegacyPkcs12) {
    // Both the modern and the legacy PKCS#12 encodings must give the same success code and a
    // document that verifies.
    for (const auto& pfx : {certs.pfxModerno, certs.pfxLegado}) {
        SCOPED_TRACE(pfx.filename().string());
        const auto r = componente->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(pfx));
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        EXPECT_EQ(r.mensagem, "XML assinado com sucesso.");
        // The signature must verify with the signer's certificate and fail with an unrelated one,
        // so a check that always passes would be caught.
        EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
        EXPECT_FALSE(teste::XmlsecVerifica(r.xml, certs.outroCertPem));
        EXPECT_EQ(teste::XmllintErros(r.xml), "");

        // Final byte form: declaration, then the root, no layout anywhere.
        EXPECT_TRUE(r.xml.starts_with(
            R"(<?xml version="1.0" encoding="UTF-8"?><NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe versao="3.10" Id="NFe35151212345678000195650010000001239123456780"><ide><cUF>35</cUF>)"));
        // No CR, LF or tab may appear anywhere in the output, even though the generator's input
        // has line breaks between tags.
        EXPECT_EQ(r.xml.find_first_of("\r\n\t"), std::string::npos);
        EXPECT_FALSE(std::regex_search(r.xml, std::regex(">\\s+<")));
        EXPECT_TRUE(r.xml.ends_with("</Signature></NFe>"));
        // Text content survives byte for byte, accents and escapes included.
        EXPECT_NE(r.xml.find("<xProd>DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS</xProd>"),
                  std::string::npos);
        EXPECT_NE(
            r.xml.find(
                "<infCpl>EMITIDA EM CONTINGÊNCIA OFF-LINE; CAIXA 3 &amp; OPERADOR 12</infCpl>"),
            std::string::npos);
        EXPECT_NE(
            r.xml.find(
                R"(</infNFe><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"><SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/><SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#NFe35151212345678000195650010000001239123456780"><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/><Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms><DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>)"),
            std::string::npos);
        // The padding fixes the decoded sizes: 27 characters plus "=" decode to 20 bytes (a SHA-1
        // digest), and 342 plus "==" decode to 256 bytes (the length of a 2048-bit RSA signature).
        EXPECT_TRUE(std::regex_search(
            r.xml,
            std::regex("<DigestValue>[A-Za-z0-9+/]{27}=</DigestValue></Reference></SignedInfo>"
                       "<SignatureValue>[A-Za-z0-9+/]{342}==</SignatureValue><KeyInfo><X509Data>"
                       "<X509Certificate>[A-Za-z0-9+/=]+</X509Certificate></X509Data></KeyInfo>")));
    }
}

TEST_F(AssinaturaTest, AChangedByteFailsVerification) {
    const auto r =
        componente->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno));
    ASSERT_EQ(r.codigo, 5300) << r.mensagem;
    // Each pair changes signed content: a total value, one accented letter, the Id (which breaks
    // the link from Reference URI), and a single space between tags that canonicalization keeps.
    const std::pair<std::string, std::string> alteracoes[] = {
        {"<vNF>147.70</vNF>", "<vNF>147.71</vNF>"},
        {"SÓDICA", "SÒDICA"},
        {"Id=\"NFe3515", "Id=\"NFe3516"},
        {"<ide><cUF>", "<ide> <cUF>"},
    };
    for (const auto& [de, para] : alteracoes) {
        SCOPED_TRACE(de);
        EXPECT_FALSE(teste::XmlsecVerifica(teste::Trocar(r.xml, de, para), certs.certPem));
    }
    // A changed SignatureValue byte fails as well.
    std::string xml = r.xml;
    // "<SignatureValue>" is 16 bytes long, so +20 lands on the fifth base64 character of the
    // value; flipping it between 'A' and 'B' always changes it.
    const auto pos = xml.find("<SignatureValue>") + 20;
    xml[pos] = xml[pos] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(teste::XmlsecVerifica(xml, certs.certPem));
}

TEST_F(AssinaturaTest, SigningAgainReplacesThePreviousSignature) {
    const auto texto = certs.A1(certs.pfxModerno);
    const auto primeira = componente->AssinarXML(teste::NfceDezItens(), "infNFe", texto);
    ASSERT_EQ(primeira.codigo, 5300);
    // Feeds the signed output back in with the same certificate text, so the old Signature has to
    // be found and replaced.
    const auto segunda = componente->AssinarXML(primeira.xml, "infNFe", texto);
    ASSERT_EQ(segunda.codigo, 5300) << segunda.mensagem;
    EXPECT_EQ(Ocorrencias(segunda.xml, "<Signature "), 1U);
    // Deterministic RSA PKCS#1 v1.5: the same document signs to the same bytes.
    EXPECT_EQ(segunda.xml, primeira.xml);
}

TEST_F(AssinaturaTest, TheSameResultAsXmlsec1) {
    // xmlsec1 --sign fills a template: its output must equal ours byte for
    // byte in the signature values.
    const auto r =
        componente->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno));
    ASSERT_EQ(r.codigo, 5300);
    std::string modelo = r.xml;
    // Empties the text of one tag in place: the value starts just past "<tag>", which is
    // tag.size() + 2 bytes after the match, and runs to "</tag>".
    const auto limpar = [&](const std::string& tag) {
        const auto ini = modelo.find("<" + tag + ">") + tag.size() + 2;
        modelo.erase(ini, modelo.find("</" + tag + ">") - ini);
    };
    limpar("DigestValue");
    limpar("SignatureValue");
    limpar("X509Certificate");
    // Our own output with its three values blanked serves as the template that xmlsec1 fills in.
    const auto entrada = certs.pasta / "modelo.xml";
    std::ofstream(entrada, std::ios::binary) << modelo;
    const auto saida = certs.pasta / "xmlsec1.xml";
    // Paths and password are wrapped in single quotes for the shell; --id-attr:Id infNFe lets
    // xmlsec1 resolve the Reference URI through infNFe's Id attribute.
    const auto cmd = teste::Rodar("xmlsec1 --sign --pkcs12 '" + certs.pfxModerno.string() +
                                  "' --pwd '" + certs.senha + "' --id-attr:Id infNFe --output '" +
                                  saida.string() + "' '" + entrada.string() + "'");
    ASSERT_EQ(cmd.codigo, 0) << cmd.saida;
    const std::string delesXml = teste::LerArquivo(saida);
    // Line breaks are dropped from the extracted value before comparing, because our output has
    // none and the other tool's value may be wrapped.
    const auto valor = [](const std::string& xml, const std::string& tag) {
        const auto ini = xml.find("<" + tag + ">") + tag.size() + 2;
        std::string v = xml.substr(ini, xml.find("</" + tag + ">") - ini);
        std::erase(v, '\n');
        return v;
    };
    EXPECT_EQ(valor(delesXml, "DigestValue"), valor(r.xml, "DigestValue"));
    EXPECT_EQ(valor(delesXml, "SignatureValue"), valor(r.xml, "SignatureValue"));
}

// The declaration claims windows-1252 while the bytes stay UTF-8; the output must still declare
// UTF-8 and keep "Ó" as the same bytes, and it must verify.
TEST_F(AssinaturaTest, InternalTextIsUtf8EvenWithAnotherDeclaration) {
    // Inside the system every text is UTF-8, whatever an old declaration says.
    const auto r = componente->AssinarXML(
        teste::Trocar(teste::NfceDezItens(), "encoding=\"UTF-8\"", "encoding=\"windows-1252\""),
        "infNFe", certs.A1(certs.pfxModerno));
    ASSERT_EQ(r.codigo, 5300) << r.mensagem;
    EXPECT_TRUE(r.xml.starts_with(R"(<?xml version="1.0" encoding="UTF-8"?><NFe)"));
    EXPECT_NE(r.xml.find("<xProd>DIPIRONA SÓDICA 500MG 10 COMPRIMIDOS</xProd>"), std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
}

// One failure case: the expected code, the inputs to AssinarXML, and a piece that must appear in
// the result's detail.
struct CasoFalha {
    const char* nome;
    int codigo;
    std::string xml;
    std::string elemento;
    std::optional<CertificadoA1> certificado;  // nullopt = the good modern one
    std::string detalhe;                       // a piece the detail must hold
};

TEST_F(AssinaturaTest, EachFailureHasItsCodeAndADetail) {
    const std::string bom = teste::NfceDezItens();
    // Bytes that are no PKCS#12 at all, to reach the read error 5305 rather than the password
    // error 5306.
    const CertificadoA1 lixo{"nao e um pkcs12", "x"};
    const CasoFalha casos[] = {
        {"xml vazio", 5301, "", "infNFe", {}, "texto vazio"},
        {"xml truncado", 5301, bom.substr(0, 500), "infNFe", {}, "leitura do XML: linha"},
        {"texto sem xml", 5301, "isto não é XML", "infNFe", {}, "leitura do XML"},
        {"elemento ausente", 5302, "<NFe><outro Id=\"a\"/></NFe>", "infNFe", {}, ""},
        {"nome de elemento vazio", 5302, bom, "", {}, ""},
        {"elemento sem Id", 5303, teste::Trocar(bom, " Id=\"NFe", " Xd=\"NFe"), "infNFe", {}, ""},
        {"Id vazio", 5303, "<NFe><infNFe Id=\"\"/></NFe>", "infNFe", {}, ""},
        {"não é PKCS#12", 5305, bom, "infNFe", lixo, "leitura do PKCS#12: asn1"},
        {"senha errada", 5306, bom, "infNFe", certs.A1(certs.pfxModerno, "errada"),
         "MAC do PKCS#12"},
        {"senha errada (legado)", 5306, bom, "infNFe", certs.A1(certs.pfxLegado, "s3nha"),
         "MAC do PKCS#12"},
        {"PKCS#12 sem chave", 5307, bom, "infNFe", certs.A1(certs.pfxSemChave), "não traz chave"},
        {"chave EC", 5307, bom, "infNFe", certs.A1(certs.pfxEc), "chave do tipo EC"},
        {"elemento raiz",
         5308,
         "<infNFe Id=\"NFe1\"><a>1</a></infNFe>",
         "infNFe",
         {},
         "raiz do documento"},
    };
    // Indexed by code minus 5300; index 0 stays empty because no success case is listed here.
    const std::string mensagens[] = {"",
                                     "XML mal formado.",
                                     "Elemento a assinar não encontrado no XML.",
                                     "Elemento a assinar sem o atributo Id.",
                                     "Texto do certificado mal formado.",
                                     "Não foi possível ler o certificado digital (PKCS#12).",
                                     "Senha do certificado digital incorreta.",
                                     "Certificado digital sem chave privada RSA correspondente.",
                                     "Falha ao assinar o XML."};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = componente->AssinarXML(c.xml, c.elemento,
                                              c.certificado.value_or(certs.A1(certs.pfxModerno)));
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem;
        // For example, code 5306 gives index 6, "Senha do certificado digital incorreta.".
        EXPECT_EQ(r.mensagem, mensagens[c.codigo - 5300]);
        // An empty expected piece is found at position 0 of any detail, so those cases check only
        // code and message.
        EXPECT_NE(r.detalhe.find(c.detalhe), std::string::npos) << r.detalhe;
        // Every failure returns an empty xml, never a partial document.
        EXPECT_EQ(r.xml, "");
    }
}

TEST_F(AssinaturaTest, CertificateTextOnlyInTheAdapter) {
    const std::string bom = teste::NfceDezItens();
    // The suite's one-text form; a password may hold "|".
    const auto r =
        AssinarXMLComCertificadoTexto(*componente, bom, "infNFe", certs.Texto(certs.pfxModerno));
    ASSERT_EQ(r.codigo, kAssinadoComSucesso) << r.mensagem << r.detalhe;
    // The adapter must give the same bytes as a direct call with the equivalent CertificadoA1.
    EXPECT_EQ(r.xml, componente->AssinarXML(bom, "infNFe", certs.A1(certs.pfxModerno)).xml);
    // The second field becomes pkcs12 in decoded form ("QUJD" yields "ABC"), and everything after
    // the second bar, bars included, becomes the password.
    const auto lido = LerCertificadoTexto("CERTIFICADO|QUJD|a|b");
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->pkcs12, "ABC");
    EXPECT_EQ(lido->senha, "a|b");
    // Rejected forms: a wrong prefix, a missing password field, data that cannot be decoded, a
    // lowercase prefix, and empty text.
    for (const std::string texto :
         {"PFX|abc|x", "CERTIFICADO|QUJD", "CERTIFICADO|@@@@|x", "certificado|QUJD|x", ""}) {
        SCOPED_TRACE(texto);
        EXPECT_FALSE(LerCertificadoTexto(texto).has_value());
        const auto s = AssinarXMLComCertificadoTexto(*componente, bom, "infNFe", texto);
        EXPECT_EQ(s.codigo, 5304);
        EXPECT_EQ(s.mensagem, "Texto do certificado mal formado.");
        // The QR-code adapter rejects the same texts with 5304 and returns no document.
        const auto q = AssinarXMLQRCodeComCertificadoTexto(*componente, bom, texto, "000001", "CSC",
                                                           "100", "https://exemplo.gov.br/c", "0");
        EXPECT_EQ(q.codigo, 5304);
        EXPECT_EQ(q.xml, "");
    }
}

}  // namespace
}  // namespace zel
