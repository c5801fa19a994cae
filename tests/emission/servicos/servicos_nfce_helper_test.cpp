/*
 * Tests TServicosNFCeHelper's text-only functions. They cover the batch id and the batch envelope
 * built around a signed NFe, and the nfeProc built from the document plus the answer's protNFe.
 * They also cover the layout version read from infNFe, the access key from infNFe's Id, the
 * readers of disablement, event and query envelopes, the status-service parameters and the
 * elapsed-seconds rule. Each is checked by exact string or value.
 */
#include "emission/servicos/servicos_nfce_helper.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

using H = TServicosNFCeHelper;

const std::string kChave = "35151012345678000199650010000001239123456780";
const std::string kNFe =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"3.10\" Id=\"NFe" + kChave +
    "\"><ide><cUF>35</cUF><mod>65</mod><serie>1</serie><nNF>123</nNF></ide></infNFe>"
    "<Signature><SignedInfo/></Signature></NFe>";

TEST(ServicosNFCeHelper, BatchIdWithModelSeriesAndNumber) {
    // Model 65 gives a leading 2 and other models give 1. Then comes a fixed 1, the series padded
    // to three digits and the number padded to nine: "65","1","123" gives 2,1,001,000000123.
    // Longer fields are not cut, so the last case has 16 characters.
    EXPECT_EQ(H::IdLote("65", "1", "123"), "21001000000123");
    EXPECT_EQ(H::IdLote("65", "1", "123").size(), 14u);
    EXPECT_EQ(H::IdLote("55", "12", "9"), "11012000000009");
    EXPECT_EQ(H::IdLote("", "", ""), "11000000000000");
    EXPECT_EQ(H::IdLote("65", "1000", "1234567890"), "2110001234567890");
}

TEST(ServicosNFCeHelper, BatchAroundTheDocumentWithoutChangingItsBytes) {
    // The XML declaration and the CRLF before the NFe are dropped, and the NFe's own bytes are
    // copied verbatim. The batch id comes from the NFe's mod 65, serie 1 and nNF 123.
    const std::string lote = H::MontarLote("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + kNFe);
    EXPECT_EQ(lote,
              "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><idLote>"
              "21001000000123</idLote><indSinc>1</indSinc>" +
                  kNFe + "</enviNFe>");
    EXPECT_EQ(H::ChaveDoXML(lote), kChave);
    // A root other than NFe, or text that is not XML, makes MontarLote throw.
    EXPECT_THROW(H::MontarLote("<enviNFe/>"), Exception);
    EXPECT_THROW(H::MontarLote("não é xml"), Exception);
}

TEST(ServicosNFCeHelper, NfeProcWithTheOriginalNFeAndProtocol) {
    const std::string prot =
        "<protNFe versao=\"3.10\"><infProt><nProt>135</nProt><cStat>100</cStat></infProt>"
        "</protNFe>";
    const std::string resposta = "<retEnviNFe><cStat>104</cStat>" + prot + "</retEnviNFe>";
    // The nfeProc joins the document unchanged with the protNFe copied from the answer. An answer
    // without protNFe, or a document that is not an NFe, gives an empty string.
    EXPECT_EQ(H::MontarNfeProc(kNFe, resposta),
              "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\">" + kNFe +
                  prot + "</nfeProc>");
    EXPECT_EQ(H::MontarNfeProc(kNFe, "<retEnviNFe><protNFeX/></retEnviNFe>"), "");
    EXPECT_EQ(H::MontarNfeProc("<outro/>", resposta), "");
}

// The batch and the nfeProc say the document's own layout, so a 4.00
// document goes to the 4.00 services in a 4.00 envelope.
TEST(ServicosNFCeHelper, BatchAndNfeProcInTheDocumentsLayout) {
    const std::string nfe4 = [] {
        std::string x = kNFe;
        // 13 is the length of versao="3.10", so only infNFe's version changes to 4.00.
        x.replace(x.find("versao=\"3.10\""), 13, "versao=\"4.00\"");
        return x;
    }();
    // Attribute order on infNFe does not matter. A missing version, or an unrecognised one such as
    // 4.001, falls back to 3.10.
    const std::pair<std::string, std::string> casos[] = {
        {kNFe, "3.10"},
        {nfe4, "4.00"},
        {"<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide/></infNFe></NFe>", "4.00"},
        // Only infNFe's own attribute counts, not a later element's.
        {"<NFe><infNFe Id=\"x\"><ide/></infNFe><protNFe versao=\"4.00\"/></NFe>", "3.10"},
        {"<NFe><infNFe versao=\"4.001\"/></NFe>", "3.10"},
        {"<NFe/>", "3.10"},
        {"", "3.10"},
    };
    for (const auto& [xml, versao] : casos) EXPECT_EQ(H::VersaoLeiaute(xml), versao) << xml;
    EXPECT_NE(H::MontarLote(nfe4).find("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                       "versao=\"4.00\"><idLote>"),
              std::string::npos);
    const std::string resposta =
        "<retEnviNFe><protNFe versao=\"4.00\"><infProt/></protNFe>"
        "</retEnviNFe>";
    // rfind with position 0 checks that the nfeProc starts with the 4.00 header followed by the
    // NFe.
    EXPECT_EQ(
        H::MontarNfeProc(nfe4, resposta)
            .rfind("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe", 0),
        0u);
}

TEST(ServicosNFCeHelper, KeyFromTheXml) {
    // The key comes from infNFe's Id, so "NFe123NFe" gives "123". It is found inside an enviNFe
    // but not under an nfeProc root. A missing or unterminated Id gives an empty string.
    const std::pair<std::string, std::string> casos[] = {
        {kNFe, kChave},
        {"<enviNFe><idLote>1</idLote>" + kNFe + "</enviNFe>", kChave},
        {"<?xml version=\"1.0\"?><NFe><infNFe Id=\"NFe123NFe\"/></NFe>", "123"},
        {"<nfeProc>" + kNFe + "</nfeProc>", ""},
        {"<NFe><infNFe/></NFe>", ""},
        {"<NFe><infNFe Id=\"NFe1", ""},
        {"", ""},
    };
    for (const auto& [xml, chave] : casos) EXPECT_EQ(H::ChaveDoXML(xml), chave) << xml;
}

TEST(ServicosNFCeHelper, EnvelopeReaders) {
    // The reader returns infInut's fields in DadosInutilizacao's order and keeps accented text as
    // it is.
    EXPECT_EQ(H::LerInutilizacao(
                  "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><infInut "
                  "Id=\"ID35\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>15</ano>"
                  "<CNPJ>12345678000199</CNPJ><mod>65</mod><serie>1</serie><nNFIni>10</nNFIni>"
                  "<nNFFin>20</nNFFin><xJust>Falha no sistema de emissão</xJust></infInut>"
                  "</inutNFe>"),
              (DadosInutilizacao{"2", "35", "15", "12345678000199", "65", "1", "10", "20",
                                 "Falha no sistema de emissão"}));
    const std::string evento =
        "<envEvento versao=\"1.00\"><idLote>1</idLote><evento versao=\"1.00\"><infEvento "
        "Id=\"ID110111\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><chNFe>" +
        kChave +
        "</chNFe><dhEvento>2015-10-01T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
        "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135</nProt>"
        "<xJust>Cliente desistiu da compra</xJust></detEvento></infEvento></evento></envEvento>";
    // The fields are tpAmb, chNFe, dhEvento, nProt and xJust; cOrgao is not kept.
    EXPECT_EQ(H::LerEvento(evento), (DadosEvento{"1", kChave, "2015-10-01T10:00:00-03:00", "135",
                                                 "Cliente desistiu da compra"}));
    EXPECT_EQ(H::LerConsulta("<consSitNFe versao=\"3.10\"><tpAmb>2</tpAmb><xServ>CONSULTAR"
                             "</xServ><chNFe>" +
                             kChave + "</chNFe></consSitNFe>"),
              (DadosConsulta{"2", kChave}));
    // Missing fields read empty; the wrong envelope or no XML is the caller's error.
    EXPECT_EQ(H::LerConsulta("<consSitNFe/>"), DadosConsulta{});
    EXPECT_EQ(H::LerInutilizacao("<inutNFe/>"), DadosInutilizacao{});
    EXPECT_THROW(H::LerConsulta("<inutNFe/>"), Exception);
    EXPECT_THROW(H::LerEvento("<envEvento>"), Exception);
}

TEST(ServicosNFCeHelper, StatusParametersAndIssueKind) {
    // The UF code maps to its abbreviation, with ambiente 2 for homologation and 1 for production.
    // An unknown code gives an empty abbreviation.
    EXPECT_EQ(H::ParametrosStatus("35", false), (ParametrosStatusServico{"SP", 1}));
    EXPECT_EQ(H::ParametrosStatus("53", true), (ParametrosStatusServico{"DF", 2}));
    EXPECT_EQ(H::ParametrosStatus("99", true), (ParametrosStatusServico{"", 2}));
    // The emission kind is the key's character at index 34. A string too short to hold it gives 1.
    EXPECT_EQ(H::TipoEmissaoDaChave(kChave), 9);
    EXPECT_EQ(H::TipoEmissaoDaChave("123"), 1);
}

TEST(ServicosNFCeHelper, ElapsedSeconds) {
    const TDateTime t0 = TDateTime::Encode(2026, 1, 1, 10, 0, 0);
    // Adds seconds and milliseconds to t0 as the day fraction a TDateTime holds.
    auto mais = [&](int s, int ms = 0) { return t0 + (s * 1000.0 + ms) / 86400000.0; };
    struct Caso {
        TDateTime fim;
        bool limite;
        std::int64_t segundos;
    };
    // Spans are cut to whole seconds (7.9 s gives 7), with a floor of 1 for zero, sub-second and
    // negative spans. With limite true, 1800 s or more also counts as 1, but 1799 stays 1799.
    const Caso casos[] = {
        {t0, true, 1},         {mais(0, 999), true, 1},   {mais(7, 900), true, 7},
        {mais(-5), true, 1},   {mais(-5), false, 1},      {mais(1799), true, 1799},
        {mais(1800), true, 1}, {mais(1800), false, 1800}, {mais(7200), false, 7200},
    };
    for (const auto& c : casos)
        EXPECT_EQ(H::SegundosDecorridos(t0, c.fim, c.limite), c.segundos)
            << (c.fim - t0) * 86400 << " " << c.limite;
}

}  // namespace
}  // namespace zel
