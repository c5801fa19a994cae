/*
 * Exercises TServicosNFCeComponente's signing and access-key operations in two ways. First it uses
 * the real component with a test certificate; then it uses a recording double that captures the
 * arguments the service passes down. The fixture fills a shared test configuration and builds the
 * service lazily, so a test can change the certificate before the first call. The service keeps
 * the same shared configuration, so later edits are still seen. Signed output is checked with
 * XmlsecVerifica against the test certificate's PEM, and the destructor releases the factory's
 * cached providers.
 */
#include <gtest/gtest.h>

#include "emission/componente/certificados_teste.h"
#include "emission/componente/codigos.h"
#include "emission/servicos/servicos_nfce_componente.h"
#include "framework/util/validacao.h"
#include "web_services_roteirizado.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;
using teste::CertificadosDeTeste;

constexpr const char* kUrl =
    "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
    "ConsultaQRCode.aspx";
constexpr const char* kCsc = "0123456789ABCDEF0123456789ABCDEF0123";

// The real component with a test certificate, as a run uses it.
class ServicosAssinaturaTest : public ::testing::Test {
  protected:
    // The certificate text comes from the modern PFX. The UF code and CNPJ feed the access key
    // built later.
    ServicosAssinaturaTest() {
        config_->certificado = certs_.Texto(certs_.pfxModerno);
        config_->codigoUf = "35";
        config_->cnpj = "11222333000181";
    }
    ~ServicosAssinaturaTest() override { TRetornoEmissaoFiscalFactory::LiberarProvedores(); }
    // Created on first use, so any edit to config_ made before this point is in place when the
    // service is built.
    TServicosNFCeComponente& Servicos() {
        if (!servicos_) servicos_ = std::make_shared<TServicosNFCeComponente>(config_);
        return *servicos_;
    }

    // A single set of test certificates, obtained through Obter and shared by every test.
    const CertificadosDeTeste& certs_ = CertificadosDeTeste::Obter();
    std::shared_ptr<teste::ConfiguracaoDeTeste> config_ =
        std::make_shared<teste::ConfiguracaoDeTeste>();
    std::shared_ptr<TServicosNFCeComponente> servicos_;
};

TEST_F(ServicosAssinaturaTest, AssinarXMLVerifiesWithXmlsec) {
    const auto r = Servicos().AssinarXML(teste::NfceDezItens());
    // ASSERT stops on a failed signature, prints the component's message, and keeps the checks
    // below from running on empty XML.
    ASSERT_EQ(r->Codigo(), 5300) << r->Mensagem();
    EXPECT_EQ(r->Status(), T::trefSucesso);
    EXPECT_TRUE(teste::XmlsecVerifica(r->XML(), certs_.certPem));
    // The same text wrapped without a call gives the same kind of result.
    const auto embrulho = Servicos().CriarRetornoAssinatura(r->XML(), r->Codigo(), r->Mensagem());
    EXPECT_EQ(embrulho->Status(), T::trefSucesso);
    EXPECT_EQ(embrulho->XML(), r->XML());
}

TEST_F(ServicosAssinaturaTest, AssinarXMLQRCodeVerifiesWithXmlsec) {
    const auto r = Servicos().AssinarXMLQRCode(teste::NfceDezItens(), 1, kCsc, "100", kUrl, false);
    EXPECT_EQ(r.codigo, 5300);
    EXPECT_NE(r.xmlAssinado.find("<qrCode>"), std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(r.xmlAssinado, certs_.certPem));
    // The QR-code variant returns a plain struct instead of a result object, so it is wrapped with
    // CriarRetornoAssinatura to get a status.
    const auto retorno = Servicos().CriarRetornoAssinatura(r.xmlAssinado, r.codigo, r.mensagem);
    EXPECT_EQ(retorno->Status(), T::trefSucesso);
}

// A wrong password does not throw from AssinarXML; it becomes a not-sent result carrying the
// component's code and message. AssinarXMLQRCode, which returns a plain struct, throws an
// Exception with that same message instead.
TEST_F(ServicosAssinaturaTest, AWrongPasswordGivesNotSentOrAnExceptionWithTheMessage) {
    config_->certificado = certs_.Texto(certs_.pfxModerno, "senha errada");
    const auto r = Servicos().AssinarXML(teste::NfceDezItens());
    EXPECT_EQ(r->Codigo(), static_cast<int>(CodigoComponente::kSenhaIncorreta));
    EXPECT_EQ(r->Status(), T::trefSolicitacaoNaoEncaminhada);
    EXPECT_EQ(r->Mensagem(), componente::MensagemDoCodigo(CodigoComponente::kSenhaIncorreta));
    try {
        (void)Servicos().AssinarXMLQRCode(teste::NfceDezItens(), 1, kCsc, "100", kUrl, false);
        FAIL() << "esperava a exceção do componente";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  componente::MensagemDoCodigo(CodigoComponente::kSenhaIncorreta));
    }
    // An unreadable certificate text is the component's own code too.
    config_->certificado = "CERTIFICADO|sem senha";
    // The service is already built here, so this shows the certificate is read from the shared
    // configuration at each call.
    EXPECT_EQ(Servicos().AssinarXML(teste::NfceDezItens())->Codigo(),
              static_cast<int>(CodigoComponente::kCertificadoMalFormado));
}

TEST_F(ServicosAssinaturaTest, KeyWithTheComponentsNumericCodeAndCheckDigit) {
    // The arguments are model, number, date, series and emission kind. The first 34 characters are
    // UF 35, then 1510 for the year and month, the configured CNPJ, model 65, series 1 as 001 and
    // number 123 as 000000123.
    const auto r = Servicos().GerarChaveAcesso("65", "123", TDateTime::Encode(2015, 10, 5), "1", 9);
    ASSERT_EQ(r->Codigo(), 5601) << r->Mensagem();
    EXPECT_EQ(r->Status(), T::trefSucesso);
    const std::string chave = r->Chave();
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave.substr(0, 34), "3515101122233300018165001000000123");
    // Index 34 holds the emission kind 9. The next eight digits are the numeric code that the
    // result also reports, and the last character is a modulo-11 check digit over the first 43.
    EXPECT_EQ(chave[34], '9');
    EXPECT_EQ(std::stoi(chave.substr(35, 8)), r->CodigoNumerico());
    EXPECT_EQ(chave.substr(43), DigitoModulo11(chave.substr(0, 43)));
}

// Records the arguments of the key operation.
class ComponenteGravador : public INFeUtilComponente {
  public:
    // Each call overwrites this, so it holds only the most recent call's arguments.
    std::vector<std::string> argumentos;
    // Plain signing is not exercised through this double, so it returns a default result.
    ResultadoAssinaturaXml AssinarXML(std::string_view, std::string_view,
                                      const CertificadoA1&) override {
        return {};
    }
    ResultadoAssinaturaQrCode AssinarXMLQRCode(std::string_view, const CertificadoA1&,
                                               std::string_view idCsc, std::string_view,
                                               std::string_view, std::string_view,
                                               std::string_view flag) override {
        // Only the CSC id and the final flag are recorded.
        argumentos = {std::string(idCsc), std::string(flag)};
        ResultadoAssinaturaQrCode r;
        r.codigo = CodigoComponente::kAssinadoComSucesso;
        r.xml = "<assinado/>";
        return r;
    }
    ResultadoChaveAcesso GerarChaveAcesso(std::string_view uf, std::string_view ano,
                                          std::string_view mes, std::string_view cnpj,
                                          std::string_view modelo, std::string_view serie,
                                          std::string_view numero, std::string_view tipoEmissao,
                                          std::string_view frase) override {
        argumentos = {std::string(uf),     std::string(ano),         std::string(mes),
                      std::string(cnpj),   std::string(modelo),      std::string(serie),
                      std::string(numero), std::string(tipoEmissao), std::string(frase)};
        ResultadoChaveAcesso r;
        r.codigo = CodigoComponente::kChaveGerada;
        // An eight-digit code with leading zeros, which the service must turn into the integer
        // 1234.
        r.codigoNumerico = "00001234";
        r.chave = "chave";
        return r;
    }
};

TEST_F(ServicosAssinaturaTest, KeyPassesTheTextsWithoutChangingOrPaddingThem) {
    auto gravador = std::make_shared<ComponenteGravador>();
    // This constructor takes the component and the web-services double explicitly, so the recorder
    // replaces the real component.
    TServicosNFCeComponente servicos(config_, gravador,
                                     std::make_shared<teste::WebServicesRoteirizado>());
    // The service sends the date as a two-digit year and month, so 2009-01-31 becomes '09' and
    // '01'. It takes UF, CNPJ and the phrase from the configuration, and forwards '0123' and '01'
    // without padding.
    const auto r =
        servicos.GerarChaveAcesso("65", "0123", TDateTime::Encode(2009, 1, 31, 23, 59), "01", 1);
    EXPECT_EQ(gravador->argumentos,
              (std::vector<std::string>{"35", "09", "01", "11222333000181", "65", "01", "0123", "1",
                                        "frase de teste"}));
    EXPECT_EQ(r->CodigoNumerico(), 1234);
    EXPECT_EQ(r->Status(), T::trefSucesso);

    // CSC id 42 reaches the component zero-padded to six digits as '000042', and the boolean true
    // becomes '1'.
    const auto qr = servicos.AssinarXMLQRCode("<NFe/>", 42, kCsc, "100", kUrl, true);
    EXPECT_EQ(gravador->argumentos, (std::vector<std::string>{"000042", "1"}));
    EXPECT_EQ(qr.xmlAssinado, "<assinado/>");
}

}  // namespace
}  // namespace zel
