/*
 * Checks the component's QR-code signing against values computed separately with shell tools:
 * sha1sum for the hash, od for hex encoding and openssl for the 3.00 signature. Version 100 puts
 * named query parameters and a hash into a CDATA qrCode inside infNFeSupl, before the Signature
 * element. Versions 200 and 300 instead build a pipe-separated p parameter and also write
 * urlChave. Code 5300 means success. Every failure must return its own code, a message and an
 * empty XML, so no partly signed document escapes.
 */
#include <gtest/gtest.h>

#include "certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "support/comando.h"

namespace zel {
namespace {

using teste::CertificadosDeTeste;

// kUrl is the QR code's base address, so it appears at the start of the expected text and must
// also pass the component's URL checks.
constexpr const char* kUrl =
    "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
    "ConsultaQRCode.aspx";
constexpr const char* kCsc = "0123456789ABCDEF0123456789ABCDEF0123";

// Independent of the component: the shell's own tools.
std::string ShaUmMaiusculo(const std::string& texto) {
    // printf '%s' hashes the text with no trailing newline. The first 40 hex digits are then
    // uppercased to match the component's form. The text sits inside single quotes, so it must not
    // contain one.
    const auto r = teste::Rodar("printf '%s' '" + texto + "' | sha1sum | cut -c1-40 | tr a-f A-F");
    EXPECT_EQ(r.codigo, 0);
    return r.saida.substr(0, 40);
}
std::string HexDe(const std::string& texto) {
    // Gives each byte as two lowercase hex digits with all spaces and newlines removed, e.g.
    // "2015" becomes "32303135".
    const auto r = teste::Rodar("printf '%s' '" + texto + "' | od -An -tx1 | tr -d ' \\n'");
    EXPECT_EQ(r.codigo, 0);
    return r.saida;
}

std::string Entre(const std::string& xml, const std::string& tag) {
    // Skips "<", the tag and ">", e.g. 11 + 2 = 13 characters for DigestValue. The tag must be
    // present.
    const auto ini = xml.find("<" + tag + ">") + tag.size() + 2;
    return xml.substr(ini, xml.find("</" + tag + ">") - ini);
}

class QrCodeTest : public ::testing::Test {
  protected:
    ResultadoAssinaturaQrCode Assinar(const std::string& xml, const std::string& idCsc = "000001",
                                      const std::string& csc = kCsc,
                                      const std::string& versao = "100",
                                      const std::string& url = kUrl) {
        // The defaults make a valid version 100 request with a six-digit id, so each test changes
        // only the argument it checks.
        return componente->AssinarXMLQRCode(xml, certs.A1(certs.pfxLegado), idCsc, csc, versao, url,
                                            "0");
    }
    const CertificadosDeTeste& certs = CertificadosDeTeste::Obter();
    // A new component is created for each test, so no state carries over between them.
    std::shared_ptr<INFeUtilComponente> componente = CriarNFeUtilComponente();
};

TEST_F(QrCodeTest, TextAndHashMatchAnIndependentComputation) {
    const std::string cnpjDest = teste::Trocar(teste::NfceDezItens(), "<CPF>12345678909</CPF>",
                                               "<CNPJ>11222333000181</CNPJ>");
    // Removing the whole dest block, line endings included, gives a document with no consumer,
    // whose QR code has no cDest.
    const std::string semDest = teste::Trocar(
        teste::NfceDezItens(),
        "<dest>\r\n<CPF>12345678909</CPF>\r\n<indIEDest>9</indIEDest>\r\n</dest>\r\n", "");
    const struct {
        const char* nome;
        std::string xml;
        std::string cDest;
    } casos[] = {{"CPF", teste::NfceDezItens(), "&cDest=12345678909"},
                 {"CNPJ", cnpjDest, "&cDest=11222333000181"},
                 {"sem destinatário", semDest, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Assinar(c.xml);
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        // The QR code's digVal must be built from the same digest written into the signed XML.
        const std::string digest = Entre(r.xml, "DigestValue");
        EXPECT_EQ(r.digestValue, digest);
        // Parameters come in a fixed order, and cDest is left out when there is no consumer. dhEmi
        // and digVal are hex of their bytes, and the hash is SHA-1 of the parameters followed by
        // the CSC.
        const std::string parametros =
            "chNFe=35151212345678000195650010000001239123456780&nVersao=100&tpAmb=2" + c.cDest +
            "&dhEmi=" + HexDe("2015-12-01T10:15:30-02:00") +
            "&vNF=147.70&vICMS=26.59&digVal=" + HexDe(digest) + "&cIdToken=000001";
        const std::string esperado = std::string(kUrl) + "?" + parametros +
                                     "&cHashQRCode=" + ShaUmMaiusculo(parametros + kCsc);
        EXPECT_EQ(r.qrCode, esperado);
        // infNFeSupl must sit between </infNFe> and <Signature, with the URL in CDATA so the "&"
        // needs no escaping.
        EXPECT_NE(r.xml.find("</infNFe><infNFeSupl><qrCode><![CDATA[" + esperado +
                             "]]></qrCode></infNFeSupl><Signature "),
                  std::string::npos);
        // The CSC enters only the hash and must never appear in the XML.
        EXPECT_EQ(r.xml.find(kCsc), std::string::npos);
        EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
        EXPECT_EQ(teste::XmllintErros(r.xml), "");
    }
}

TEST_F(QrCodeTest, SigningAgainReplacesThePreviousQrCode) {
    const auto primeira = Assinar(teste::NfceDezItens());
    ASSERT_EQ(primeira.codigo, 5300);
    // Signing a document that already has infNFeSupl must replace the old QR code and signature,
    // not add a second one.
    const auto segunda = Assinar(primeira.xml, "000002");
    ASSERT_EQ(segunda.codigo, 5300) << segunda.mensagem;
    EXPECT_EQ(segunda.xml.find("cIdToken=000001"), std::string::npos);
    EXPECT_NE(segunda.xml.find("cIdToken=000002"), std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(segunda.xml, certs.certPem));
    EXPECT_EQ(teste::XmllintErros(segunda.xml), "");
}

TEST_F(QrCodeTest, EachFailureHasItsCode) {
    const std::string bom = teste::NfceDezItens();
    const struct {
        const char* nome;
        int codigo;
        std::string xml, idCsc, csc, versao, url;
    } casos[] = {
        {"id curto", 5309, bom, "1", kCsc, "100", kUrl},
        {"id com letra", 5309, bom, "00001A", kCsc, "100", kUrl},
        {"id longo", 5309, bom, "0000001", kCsc, "100", kUrl},
        {"CSC vazio", 5310, bom, "000001", "", "100", kUrl},
        {"versão vazia", 5311, bom, "000001", kCsc, "", kUrl},
        {"versão 400", 5311, bom, "000001", kCsc, "400", kUrl},
        {"versão com ponto", 5311, bom, "000001", kCsc, "1.0", kUrl},
        {"URL vazia", 5312, bom, "000001", kCsc, "100", ""},
        {"URL sem esquema", 5312, bom, "000001", kCsc, "100", "www.sefaz.gov.br/qrcode"},
        {"URL com espaço", 5312, bom, "000001", kCsc, "100", "https://sefaz.gov.br/a b"},
        {"URL fecha CDATA", 5312, bom, "000001", kCsc, "100", "https://sefaz.gov.br/]]>"},
        {"vNF sem centavos", 5313, teste::Trocar(bom, "<vNF>147.70", "<vNF>147.7"), "000001", kCsc,
         "100", kUrl},
        {"vICMS ausente", 5313,
         teste::Trocar(bom, "<vICMS>26.59</vICMS>\r\n<vICMSDeson>", "<vICMSDeson>"), "000001", kCsc,
         "100", kUrl},
        {"dhEmi sem fuso", 5313, teste::Trocar(bom, "10:15:30-02:00</dhEmi>", "10:15:30</dhEmi>"),
         "000001", kCsc, "100", kUrl},
        {"tpAmb 3", 5313, teste::Trocar(bom, "<tpAmb>2", "<tpAmb>3"), "000001", kCsc, "100", kUrl},
        {"cDest curto", 5313, teste::Trocar(bom, "<CPF>12345678909", "<CPF>1234"), "000001", kCsc,
         "100", kUrl},
        {"Id sem 44 dígitos", 5313, teste::Trocar(bom, "Id=\"NFe3515", "Id=\"NFe515"), "000001",
         kCsc, "100", kUrl},
        {"XML ruim", 5301, "<NFe>", "000001", kCsc, "100", kUrl},
        {"sem infNFe", 5302, "<NFe><x/></NFe>", "000001", kCsc, "100", kUrl},
    };
    // Every case must fail with its own code before any output is made, leaving xml and qrCode
    // empty and the message set.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Assinar(c.xml, c.idCsc, c.csc, c.versao, c.url);
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem;
        EXPECT_FALSE(r.mensagem.empty());
        EXPECT_EQ(r.xml, "");
        EXPECT_EQ(r.qrCode, "");
    }
}

constexpr const char* kUrlP = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
constexpr const char* kUrlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";

// The fixture as layout 4.00 sees it: one consumer of each kind, or none, and
// emitted on line (tpEmis 1, the key saying the same) or off line (9).
std::string Variante(const std::string& consumidor, bool foraDeLinha) {
    std::string xml = teste::NfceDezItens();
    // On line the document uses tpEmis 1, and the key inside Id is changed to match, giving
    // chaveOn below.
    if (!foraDeLinha) {
        xml = teste::Trocar(xml, "<tpEmis>9</tpEmis>", "<tpEmis>1</tpEmis>");
        xml = teste::Trocar(xml, "Id=\"NFe351512123456780001956500100000012391",
                            "Id=\"NFe351512123456780001956500100000012311");
    }
    // The fixture's dest block is replaced as a whole; an empty consumer removes it.
    const std::string dest = "<dest>\r\n<CPF>12345678909</CPF>\r\n<indIEDest>9</indIEDest>\r\n</dest>\r\n";
    return teste::Trocar(xml, dest,
                         consumidor.empty()
                             ? std::string()
                             : "<dest>\r\n" + consumidor + "\r\n<indIEDest>9</indIEDest>\r\n</dest>\r\n");
}

// Independent of the component: the certificate's public key and openssl dgst.
bool OpensslVerifica(const std::string& texto, const std::string& assinaturaBase64) {
    const auto& certs = CertificadosDeTeste::Obter();
    const auto pasta = certs.pasta;
    // Writes the certificate's public key, the text with no trailing newline, and the
    // base64-decoded signature into the certificates' folder, then checks a SHA-1 signature with
    // openssl dgst.
    const auto r = teste::Rodar(
        "cd '" + pasta.string() + "' && openssl x509 -in '" + certs.certPem.string() +
        "' -pubkey -noout > qr_pub.pem && printf '%s' '" + texto + "' > qr_texto.txt && printf '%s' '" +
        assinaturaBase64 + "' | base64 -d > qr_assinatura.bin && openssl dgst -sha1 -verify qr_pub.pem "
        "-signature qr_assinatura.bin qr_texto.txt");
    // Both the exit code and the "Verified OK" line are needed for a pass.
    return r.codigo == 0 && r.saida.find("Verified OK") != std::string::npos;
}

TEST_F(QrCodeTest, Versions200And300MatchAnIndependentComputation) {
    const std::string chaveOff = "35151212345678000195650010000001239123456780";
    const std::string chaveOn = "35151212345678000195650010000001231123456780";
    const struct {
        const char* nome;
        std::string consumidor;  // "" for none
        std::string tipo, id;    // tp_idDest and idDest of the 3.00 QR code
    } consumidores[] = {
        {"sem consumidor", "", "", ""},
        {"CPF", "<CPF>12345678909</CPF>", "2", "12345678909"},
        {"CNPJ", "<CNPJ>11222333000181</CNPJ>", "1", "11222333000181"},
        {"estrangeiro", "<idEstrangeiro>AB123456</idEstrangeiro>", "3", ""},
    };
    for (const auto& c : consumidores) {
        // Each kind of consumer is tried both on line and off line, making eight cases.
        for (const bool fora : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (fora ? " fora de linha" : " em linha"));
            const std::string xml = Variante(c.consumidor, fora);
            const std::string chave = fora ? chaveOff : chaveOn;

            const auto v2 = componente->AssinarXMLQRCodeUrlChave(
                xml, certs.A1(certs.pfxModerno), "000042", kCsc, "200", kUrlP, kUrlChave);
            ASSERT_EQ(v2.codigo, 5300) << v2.mensagem << " " << v2.detalhe;
            // Off line, p holds the key, the fixed fields, the value, the hex digest and the CSC
            // id. On line it holds only the key, the fixed fields and the id. The id "000042"
            // appears as 42, without its leading zeros.
            const std::string p2 = fora ? chave + "|2|2|01|147.70|" + HexDe(v2.digestValue) + "|42"
                                        : chave + "|2|2|42";
            // The hash is SHA-1 of p followed by the CSC, joined to p by "|".
            EXPECT_EQ(v2.qrCode, std::string(kUrlP) + "?p=" + p2 + "|" + ShaUmMaiusculo(p2 + kCsc));
            // urlChave follows qrCode inside infNFeSupl, which still comes right before the
            // Signature.
            EXPECT_NE(v2.xml.find("</qrCode><urlChave>" + std::string(kUrlChave) +
                                  "</urlChave></infNFeSupl><Signature "),
                      std::string::npos);
            EXPECT_EQ(v2.xml.find(kCsc), std::string::npos);
            EXPECT_TRUE(teste::XmlsecVerifica(v2.xml, certs.certPem));

            // 3.00 needs no CSC pair.
            const auto v3 = componente->AssinarXMLQRCodeUrlChave(
                xml, certs.A1(certs.pfxModerno), "", "", "300", kUrlP, kUrlChave);
            ASSERT_EQ(v3.codigo, 5300) << v3.mensagem << " " << v3.detalhe;
            if (!fora) {
                // On line, a version 300 QR code carries only the key and two fields, with no
                // signature.
                EXPECT_EQ(v3.qrCode, std::string(kUrlP) + "?p=" + chave + "|3|2");
                continue;
            }
            // Off line, p adds the value and the consumer's type and id; a foreign consumer has
            // type 3 and an empty id.
            const std::string p3 = chave + "|3|2|01|147.70|" + c.tipo + "|" + c.id;
            const std::string prefixo = std::string(kUrlP) + "?p=" + p3 + "|";
            // Everything after the prefix is the base64 signature over p, made with the
            // certificate's key.
            ASSERT_EQ(v3.qrCode.substr(0, prefixo.size()), prefixo);
            const std::string assinatura = v3.qrCode.substr(prefixo.size());
            EXPECT_TRUE(OpensslVerifica(p3, assinatura));
            // Another text under the same signature does not verify.
            EXPECT_FALSE(OpensslVerifica(chave + "|3|2|01|147.71|" + c.tipo + "|" + c.id, assinatura));
            EXPECT_TRUE(teste::XmlsecVerifica(v3.xml, certs.certPem));
        }
    }
}

TEST_F(QrCodeTest, Versions200And300RefuseParametersThatDoNotFit) {
    const std::string bom = teste::NfceDezItens();
    const struct {
        const char* nome;
        int codigo;
        std::string xml, idCsc, csc, versao, urlChave;
    } casos[] = {
        {"200 sem CSC", 5310, bom, "000001", "", "200", kUrlChave},
        {"200 com id ruim", 5309, bom, "1", kCsc, "200", kUrlChave},
        {"200 sem urlChave", 5314, bom, "000001", kCsc, "200", ""},
        {"300 sem urlChave", 5314, bom, "", "", "300", ""},
        {"urlChave curta", 5314, bom, "", "", "300", "http://a.br/c"},
        {"urlChave com &", 5314, bom, "", "", "300", "https://www.sefaz.gov.br/c?a=1&b=2"},
        {"urlChave sem esquema", 5314, bom, "", "", "300", "www.sefaz.ba.gov.br/nfce/consulta"},
        {"tpEmis diferente da chave", 5313,
         teste::Trocar(bom, "<tpEmis>9</tpEmis>", "<tpEmis>1</tpEmis>"), "", "", "300", kUrlChave},
        {"dia 32", 5313, teste::Trocar(bom, "2015-12-01T", "2015-12-32T"), "", "", "300", kUrlChave},
        {"CPF com letra", 5313, teste::Trocar(bom, "<CPF>12345678909", "<CPF>1234567890X"), "", "",
         "300", kUrlChave},
        {"vNF com três casas", 5313, teste::Trocar(bom, "<vNF>147.70", "<vNF>147.700"), "000001",
         kCsc, "200", kUrlChave},
    };
    // Each case changes one argument or one field; the refusal must carry the expected code and
    // leave the XML empty.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = componente->AssinarXMLQRCodeUrlChave(
            c.xml, certs.A1(certs.pfxModerno), c.idCsc, c.csc, c.versao, kUrlP, c.urlChave);
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem << " " << r.detalhe;
        EXPECT_EQ(r.xml, "");
    }
}

}  // namespace
}  // namespace zel
