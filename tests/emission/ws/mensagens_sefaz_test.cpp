/*
 * Tests the builders in mensagem_sefaz that produce request messages for the tax authority's
 * services. The unsigned requests are validated against the schema of each layout, and an invalid
 * value must make the validation return an error. Envelope must put the nfeCabecMsg header only on
 * layout 3.10 and must produce parseable XML on both layouts. Caller text is XML-escaped, and the
 * Id attributes are assembled from the given fields.
 */
#include "emission/ws/mensagens_sefaz.h"

#include <gtest/gtest.h>

#include "emission/ws/esquemas_mensagens.h"
#include "framework/util/xml.h"

namespace zel {
namespace {

namespace ms = mensagem_sefaz;

// The messages we build pass the official schemas of both layouts (the
// signed ones are checked, once signed, against the stand-in).
TEST(MensagensSefaz, UnsignedMessagesPassTheirOfficialSchemaOnBothLayouts) {
    // A 44-digit access key; its first two digits (35) and its digits 7 to 20 (the CNPJ) reappear
    // in the event test below.
    const std::string chave = "35151212345678000195650010000001231000001236";
    for (const char* v : {"3.10", "4.00"}) {
        struct Caso {
            std::string xml, xsd;
        };
        const std::string sv(v);
        // The schema file name is built from the layout version, for example
        // consStatServ_v4.00.xsd.
        const Caso casos[] = {
            {ms::ConsStatServ(v, 2, "35"), "consStatServ_v" + sv + ".xsd"},
            {ms::ConsSitNFe(v, 1, chave), "consSitNFe_v" + sv + ".xsd"},
            {ms::ConsReciNFe(v, 2, "351000000000001"), "consReciNFe_v" + sv + ".xsd"},
        };
        for (const auto& c : casos) {
            const auto doc = LerXml(c.xml);
            // nullopt means the document is valid; anything else is the validation error, printed
            // with the XML.
            EXPECT_EQ(ValidarContraEsquema(doc.get(), v, c.xsd), std::nullopt) << v << " " << c.xml;
        }
    }
}

TEST(MensagensSefaz, ASchemaCatchesAWrongValue) {
    const auto doc = LerXml(ms::ConsStatServ("4.00", 3, "35"));  // tpAmb is 1 or 2
    EXPECT_NE(ValidarContraEsquema(doc.get(), "4.00", "consStatServ_v4.00.xsd"), std::nullopt);
}

TEST(MensagensSefaz, TheEnvelopeCarriesTheHeaderOnlyOnLayout310) {
    const std::string d = ms::ConsStatServ("3.10", 2, "35");
    const std::string e310 = ms::Envelope(ServicoSefaz::kStatusServico, "3.10", "35", "3.10", d);
    // On 3.10 the header carries cUF and versaoDados inside the service's WSDL namespace,
    // NfeStatusServico2.
    EXPECT_NE(e310.find("<nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                        "NfeStatusServico2\"><cUF>35</cUF><versaoDados>3.10</versaoDados>"),
              std::string::npos);
    const std::string e400 = ms::Envelope(ServicoSefaz::kStatusServico, "4.00", "35", "4.00",
                                          ms::ConsStatServ("4.00", 2, "35"));
    // On 4.00 neither nfeCabecMsg nor any Header element appears, and the data goes straight into
    // nfeDadosMsg.
    EXPECT_EQ(e400.find("nfeCabecMsg"), std::string::npos);
    EXPECT_EQ(e400.find("Header"), std::string::npos);
    EXPECT_NE(e400.find("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                        "NFeStatusServico4\"><consStatServ"),
              std::string::npos);
    for (const auto& e : {e310, e400}) EXPECT_NE(CarregarXml(e), nullptr);
}

TEST(MensagensSefaz, CallersTextsAreEscapedAndIdsFollowTheLayout) {
    const std::string inut = ms::InutNFe(
        "4.00", {"2", "35", "26", "12345678000195", "65", "1", "5", "9", "Salto <&> \"x\""});
    // The Id is built as follows: "ID" + 35 + 26 + CNPJ + 65 + series 1 padded to 001 + 5 and 9
    // each padded to nine digits.
    EXPECT_NE(inut.find("Id=\"ID35261234567800019565001000000005000000009\""), std::string::npos)
        << inut;
    EXPECT_NE(inut.find("Salto &lt;&amp;&gt; &quot;x&quot;"), std::string::npos);
    const std::string ev = ms::EnvEventoCancelamento(
        "1", {"2", "35151212345678000195650010000001231000001236", "2026-12-13T10:00:00-03:00",
              "135150000000001", "Cancelada por teste"});
    // The event Id is "ID", 110111, the 44-digit key, then "01".
    EXPECT_NE(ev.find("Id=\"ID1101113515121234567800019565001000000123100000123601\""),
              std::string::npos);
    // cOrgao and CNPJ are not passed separately: 35 and 12345678000195 are taken from positions
    // 1–2 and 7–20 of the key.
    EXPECT_NE(ev.find("<cOrgao>35</cOrgao>"), std::string::npos);
    EXPECT_NE(ev.find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
}

}  // namespace
}  // namespace zel
