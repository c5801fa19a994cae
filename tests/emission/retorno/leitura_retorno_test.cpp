/*
 * Tests the text-level readers of fiscal-authority answers and the result objects built by
 * TRetornoEmissaoFiscalFactory. The readers covered are a plain string search for the first
 * DigestValue and the batch-answer reader, which fills a TRetornoLoteNFe in place. The batch
 * reader leaves its output untouched when the XML is empty, cannot be parsed, or holds neither a
 * protocol nor a receipt, so each case starts from a known sentinel. Tests that create results
 * through the factory release its cached providers in TearDown, so no provider is carried into the
 * next test.
 */
#include <gtest/gtest.h>

#include "emission/retorno/retorno_emissao_fiscal_factory.h"
#include "emission/retorno/retorno_nfe_helper.h"

namespace zel {
namespace {

using F = TRetornoEmissaoFiscalFactory;

// Each pair is an input and its expected digest. The search takes the text between the first
// opening tag and the closing tag that follows it. An unterminated or empty element gives an empty
// string.
TEST(ExtrairDigestValue, FirstSignatureByTextSearch) {
    const std::pair<std::string, std::string> casos[] = {
        {"<a><DigestValue>AAA=</DigestValue><DigestValue>BBB=</DigestValue></a>", "AAA="},
        {"<a>sem assinatura</a>", ""},
        {"", ""},
        {"<DigestValue>aberto sem fim", ""},
        // The closing tag must come after the opening one.
        {"</DigestValue><DigestValue>x", ""},
        {"</DigestValue><DigestValue>x</DigestValue>", "x"},
        {"<DigestValue></DigestValue>", ""},
        // Plain search: a prefixed or commented tag is not seen as XML would.
        {"<ds:DigestValue>p</ds:DigestValue><DigestValue>q</DigestValue>", "q"},
    };
    // Streaming xml into the expectation names the failing case in gtest's output.
    for (const auto& [xml, digest] : casos)
        EXPECT_EQ(TRetornoNFeHelper::ExtrairDigestValue(xml), digest) << xml;
}

TEST(LerRetornoLote, ProtocolReceiptsAndErrors) {
    // This is a sentinel: a field that still holds one of these values after a call shows that the
    // reader never touched it. The first field reads 0 when a protocol was found and 1 when only a
    // receipt number was, and the second field then holds nProt or nRec.
    const TRetornoLoteNFe antes{7, "antes", "d", 9, "m"};
    struct Caso {
        std::string xml;
        TRetornoLoteNFe esperado;
    };
    // Once a protocol or a receipt is recognised, every field is rewritten, so missing elements
    // come back empty and a non-numeric cStat reads 0. A default namespace on the root does not
    // stop the match. The truncated, non-XML and unrelated-root cases keep the sentinel.
    const Caso casos[] = {
        {"", antes},
        {"<retEnviNFe><cStat>104</cStat><protNFe versao=\"3.10\"><infProt><nProt>135150000000001"
         "</nProt><dhRecbto>2015-10-01T10:00:00-03:00</dhRecbto><cStat>100</cStat><xMotivo>"
         "Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retEnviNFe>",
         {0, "135150000000001", "2015-10-01T10:00:00-03:00", 100, "Autorizado o uso da NF-e"}},
        {"<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infRec><nRec>351000000000009"
         "</nRec></infRec></retEnviNFe>",
         {1, "351000000000009", "", 0, ""}},
        // Both: the protocol wins.
        {"<r><infRec><nRec>1</nRec></infRec><protNFe><infProt><nProt>2</nProt><cStat>539</cStat>"
         "</infProt></protNFe></r>",
         {0, "2", "", 539, ""}},
        {"<r><protNFe><infProt><cStat>abc</cStat></infProt></protNFe></r>", {0, "", "", 0, ""}},
        // Accents go with the invalid characters before parsing.
        {"<r><protNFe><infProt><xMotivo>Rejeição: º</xMotivo></infProt></protNFe></r>",
         {0, "", "", 0, "Rejeicao: "}},
        {"<r><protNFe><infProt>", antes},
        {"não é xml", antes},
        {"<r><outro/></r>", antes},
    };
    for (const auto& c : casos) {
        // Each case resets r to the sentinel, so one case's output cannot leak into the next.
        TRetornoLoteNFe r = antes;
        TRetornoNFeHelper::LerRetornoLote(c.xml, r);
        EXPECT_EQ(r, c.esperado) << c.xml;
    }
}

// The factory keeps its providers across calls, so this fixture clears them after each test.
class ResultadosTest : public ::testing::Test {
  protected:
    void TearDown() override { F::LiberarProvedores(); }
};

TEST_F(ResultadosTest, AQueryReadsProtocolDateAndDigestOrTheCancellationEvent) {
    const std::string prot =
        "<protNFe><infProt><nProt>135000000000001</nProt><dhRecbto>2015-10-01T10:00:00-03:00"
        "</dhRecbto><digVal>DIG=</digVal></infProt></protNFe>";
    // Builds a procEventoNFe with the given event type and protocol and a fixed registration date.
    auto evento = [](const std::string& tipo, const std::string& n) {
        return "<procEventoNFe><retEvento><infEvento><tpEvento>" + tipo + "</tpEvento><nProt>" + n +
               "</nProt><dhRegEvento>2015-10-02T11:00:00-03:00</dhRegEvento></infEvento>"
               "</retEvento></procEventoNFe>";
    };
    struct Caso {
        std::string xml, protocolo, data, digest;
    };
    // With a 110111 event present, protocol and date come from that event instead of protNFe,
    // while the digest still comes from protNFe's digVal. An event of another type is skipped. A
    // broken document or a foreign root gives empty fields, yet XML() still returns the input
    // unchanged.
    const Caso casos[] = {
        {"", "", "", ""},
        {"<retConsSitNFe>" + prot + "</retConsSitNFe>", "135000000000001",
         "2015-10-01T10:00:00-03:00", "DIG="},
        {"<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + prot +
             evento("110110", "9") + evento("110111", "135000000000002") + "</retConsSitNFe>",
         "135000000000002", "2015-10-02T11:00:00-03:00", "DIG="},
        {"<retConsSitNFe>" + prot + "<quebrado>", "", "", ""},
        {"<outraRaiz>" + prot + "</outraRaiz>", "", "", ""},
    };
    for (const auto& c : casos) {
        // Only the XML argument drives the parsed fields. Code, message and key are stored as
        // given.
        const auto r = F::CriarRetornoConsulta(0, 100, "m", c.xml, "chave");
        EXPECT_EQ(r->Protocolo(), c.protocolo) << c.xml;
        EXPECT_EQ(r->DataHoraRecebimento(), c.data) << c.xml;
        EXPECT_EQ(r->DigestValue(), c.digest) << c.xml;
        EXPECT_EQ(r->XML(), c.xml);
        EXPECT_EQ(r->Chave(), "chave");
    }
}

TEST_F(ResultadosTest, SendingKeyAndContingencyFields) {
    // Character 34 of this key is '9', which is where TipoEmissao() reads 9 from, since no
    // emission kind is passed.
    const std::string chave = "35151012345678000199650010000001239123456780";
    const auto envio = F::CriarRetornoEnvio(0, {.codigo = 100,
                                                .mensagem = "ok",
                                                .xml = "<x/>",
                                                .xmlEnviado = "<e/>",
                                                .xmlAutorizado = "<a/>",
                                                .chave = chave,
                                                .protocolo = "p",
                                                .dataHoraRecebimento = "d",
                                                .digestValue = "g",
                                                .tempoProcessamento = 3});
    EXPECT_EQ(envio->TipoEmissao(), 9);
    EXPECT_EQ(envio->TempoProcessamento(), 3);
    // CodigoAuxiliar is not set in the designated initialiser and reads 0.
    EXPECT_EQ(envio->CodigoAuxiliar(), 0);
    EXPECT_EQ(envio->XMLAutorizado(), "<a/>");

    // The arguments are kind, code, numeric code, message and key.
    const auto chaveR = F::CriarRetornoChaveAcesso(0, 5601, 12345678, "ok", chave);
    EXPECT_EQ(chaveR->CodigoNumerico(), 12345678);
    EXPECT_EQ(chaveR->Chave(), chave);

    const auto cont =
        F::CriarRetornoContingencia(0, {.codigo = 100,
                                        .xml = "<s/>",
                                        .xmlEntrada = "<in/>",
                                        .xmlAssinado = "<s><DigestValue>abc=</DigestValue></s>"});
    // The digest is read from xmlAssinado, not from xml.
    EXPECT_EQ(cont->DigestValue(), "abc=");
    EXPECT_EQ(cont->XMLEntrada(), "<in/>");

    // For a status result, the XML argument also serves as the message.
    const auto status = F::CriarRetornoStatusServico(0, 107, "<retConsStatServ/>");
    EXPECT_EQ(status->Mensagem(), "<retConsStatServ/>");
    EXPECT_EQ(status->XML(), "<retConsStatServ/>");
}

// Clone goes through the result's XML form. The message holds '<', '&' and an accented letter, so
// escaping has to survive the round trip.
TEST_F(ResultadosTest, TheResultsXmlFormRoundTrips) {
    const auto r = F::CriarRetornoCancelamento(0, {.codigo = 135,
                                                   .mensagem = "Evento registrado <ok> & ç",
                                                   .protocolo = "1",
                                                   .dataHoraEvento = "2015",
                                                   .xmlEvento = "<ev/>"});
    // Clone returns the base interface, so the copy is cast back to reach XMLEvento.
    const auto copia = Cast<IRetornoEmissaoFiscalCancDocumento>(r->Clone());
    EXPECT_EQ(copia->Mensagem(), r->Mensagem());
    EXPECT_EQ(copia->Status(), r->Status());
    EXPECT_EQ(copia->XMLEvento(), "<ev/>");
    EXPECT_EQ(copia->Codigo(), 135);
}

}  // namespace
}  // namespace zel
