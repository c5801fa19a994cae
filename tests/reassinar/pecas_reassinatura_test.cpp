/*
 * Checks three pieces of the re-sign run that need no database. The certificate validity check
 * gives no message for a certificate valid today or later, an expiry message with the date for one
 * that ended the day before, and a missing-certificate message for a zero date. The XSD validator
 * is built from a schema file and its constructor throws when that file is absent. It returns
 * nullopt for a valid document and otherwise a message naming the fault. The digest extraction
 * reads DigestValue from a signed document and gives an empty string for an unsigned one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "framework/core/errors.h"
#include "reassinar/validade_certificado.h"
#include "reassinar/validador_xsd.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {


TEST(ValidadeCertificado, TodayPassesYesterdayFailsZeroMeansMissing) {
    const TDateTime hoje = TDateTime::Encode(2026, 3, 10, 15, 30);
    // A validity at the start of today still passes at mid-afternoon, so the time of day does not
    // make it expire.
    EXPECT_FALSE(MensagemValidadeCertificado(TDateTime::Encode(2026, 3, 10), hoje));
    EXPECT_FALSE(MensagemValidadeCertificado(TDateTime::Encode(2027, 1, 1), hoje));
    const auto vencido = MensagemValidadeCertificado(TDateTime::Encode(2026, 3, 9), hoje);
    ASSERT_TRUE(vencido);
    EXPECT_EQ(*vencido,
              "A data de validade do certificado digital informado está vencida.\r\nData de "
              "validade do certificado: 09/03/2026\r\n\r\nInforme um certificado digital com data "
              "de validade superior a data atual.\r\nA configuração está definida no \"Sistema "
              "ZEL\" menu Configurações -> Filiais -> NFC-e -> aba \"Certificado Digital\"");
    // A default TDateTime is read as missing certificate information, not as an old date.
    const auto ausente = MensagemValidadeCertificado(TDateTime(), hoje);
    ASSERT_TRUE(ausente);
    EXPECT_EQ(ausente->rfind("Não foi possível obter as informações do certificado digital "
                             "informado.\r\nVerifique se o seu certificado digital está instalado "
                             "corretamente.\r\n",
                             0),
              0u);
}

class ValidadorXsdTest : public ::testing::Test {
  protected:
    // Signs the ten-item NFC-e with the test A1 certificate, expects code 5300, and hands back the
    // signed XML.
    static std::string Assinado() {
        const auto& certs = teste::CertificadosDeTeste::Obter();
        auto r = CriarNFeUtilComponente()->AssinarXML(teste::NfceDezItens(), "infNFe",
                                                      certs.A1(certs.pfxModerno));
        EXPECT_EQ(r.codigo, 5300) << r.mensagem;
        return r.xml;
    }
};

TEST_F(ValidadorXsdTest, AcceptsASignedDocumentAndNamesTheFaultOfABrokenOne) {
    // One validator checks several documents in turn.
    TValidadorXsd validador(TValidadorXsd::ArquivoPadrao());
    const std::string xml = Assinado();
    // xmllint accepts the document first, so a failure below is the validator's own.
    ASSERT_EQ(teste::XmllintErros(xml), "");
    EXPECT_EQ(validador.Validar(xml), std::nullopt);

    const auto semSerie = validador.Validar(teste::Trocar(xml, "<serie>1</serie>", ""));
    ASSERT_TRUE(semSerie);
    EXPECT_NE(semSerie->find("serie"), std::string::npos) << *semSerie;
    // The message also carries a line number.
    EXPECT_NE(semSerie->find("linha "), std::string::npos) << *semSerie;
    // The unsigned document lacks the signature the layout requires.
    EXPECT_TRUE(validador.Validar(teste::NfceDezItens()));
    // Cutting the document in half leaves elements unclosed, which is reported as malformed rather
    // than as a schema fault.
    const auto truncado = validador.Validar(xml.substr(0, xml.size() / 2));
    ASSERT_TRUE(truncado);
    EXPECT_EQ(truncado->rfind("XML mal formado", 0), 0u);
}

TEST_F(ValidadorXsdTest, MissingSchemaFileIsAnErrorNamingIt) {
    try {
        TValidadorXsd v("/nao/existe/nfe_v3.10.xsd");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("/nao/existe/nfe_v3.10.xsd"), std::string::npos);
    }
}

TEST_F(ValidadorXsdTest, DigestValueComesFromTheSignature) {
    const std::string xml = Assinado();
    // 13 is the length of "<DigestValue>", so ini is the first character of its content.
    const auto ini = xml.find("<DigestValue>") + 13;
    const std::string esperado = xml.substr(ini, xml.find("</DigestValue>") - ini);
    // 28 base64 characters encode 20 bytes.
    ASSERT_EQ(esperado.size(), 28u);
    EXPECT_EQ(TRetornoNFeHelper::ExtrairDigestValue(xml), esperado);
    // An unsigned document has no DigestValue, so the result is empty.
    EXPECT_EQ(TRetornoNFeHelper::ExtrairDigestValue(teste::NfceDezItens()), "");
}

}  // namespace
}  // namespace zel
