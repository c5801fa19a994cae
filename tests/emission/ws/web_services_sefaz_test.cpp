/*
 * Exercises WebServicesSefaz against a simulated authority over mutual TLS. It covers status,
 * query, disablement, cancellation and sending on layouts 3.10 and 4.00, and how each kind of
 * answer becomes a code and status. It also covers timeouts, schema and signature checks, and
 * certificate and CA-bundle failures. WebServicesSefazTest starts one authority for the suite and
 * sets it back to kNormal before each test; Configuracao points the client at it with the test CA.
 * Tests read the authority's request list to see what was sent: root, version, header, service and
 * schema or signature errors. EnvioDocumentoAssinadoTest reuses the database fixture to check what
 * EnviarDocumentoAssinado writes for each outcome.
 */
#include "emission/servicos/web_services_sefaz.h"

#include <gtest/gtest.h>

#include <chrono>

#include "emission/componente/certificados_teste.h"
#include "emission/gravacao/banco_gravacao.h"
#include "emission/servicos/envio_documento_assinado.h"
#include "emission/servicos/servicos_nfce_componente.h"
#include "emission/servicos/web_services_roteirizado.h"
#include "support/autoridade_simulada.h"
#include "support/comando.h"
#include "support/pki_de_teste.h"

namespace zel {
namespace {

using teste::AutoridadeSimulada;
using teste::PkiDeTeste;
using C = AutoridadeSimulada::Cenario;
using namespace std::chrono_literals;

// A 44-digit access key used for query and cancellation, unlike the "123" that the schema check
// refuses below.
const std::string kChave = "35261212345678000195650010000001231000001236";

// outraCa swaps in the server certificate and key from the other CA, which the client's test CA
// does not trust. The CA passed as third option stays the test CA either way.
AutoridadeSimulada::Opcoes OpcoesServidor(bool outraCa = false) {
    const auto& pki = PkiDeTeste::Obter();
    return {outraCa ? pki.servidorOutraCaPem : pki.servidorPem,
            outraCa ? pki.servidorOutraCaChave : pki.servidorChave, pki.caPem, ZEL_ESQUEMAS_TESTE};
}

// The stand-in on a loopback port, shared by the suite; each test sets its
// scenario. The client trusts the test CA only.
class WebServicesSefazTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        autoridade_ = std::make_unique<AutoridadeSimulada>(OpcoesServidor());
    }
    static void TearDownTestSuite() { autoridade_.reset(); }
    // Each test starts from kNormal, so tests that switch the scenario need not restore it.
    void SetUp() override { autoridade_->DefinirCenario(C::kNormal); }

    // A 3000 ms limit bounds each call. The short esperaRecibo keeps the asynchronous tests quick.
    static ConfiguracaoWebServicesSefaz Configuracao() {
        ConfiguracaoWebServicesSefaz c;
        c.caAutoridade = PkiDeTeste::Obter().caPem.string();
        c.tempoLimite = 3000ms;
        c.enderecoBase = autoridade_->Endereco();
        c.esperaRecibo = 10ms;
        return c;
    }
    static CertificadoA1 Cliente() {
        return PkiDeTeste::Obter().A1(PkiDeTeste::Obter().clientePfx);
    }
    // The fixture document, signed with the branch's (client) certificate.
    static std::string Assinado() {
        // Signed once, on first use, and kept in a function-local static. A signing failure
        // throws, so every test that uses it fails instead of sending an unsigned document.
        static const std::string xml = [] {
            const auto r =
                CriarNFeUtilComponente()->AssinarXML(teste::NfceDezItens(), "infNFe", Cliente());
            if (r.codigo != kAssinadoComSucesso) throw std::runtime_error(r.mensagem + r.detalhe);
            return r.xml;
        }();
        return xml;
    }
    // Wraps the signed document in a 3.10 enviNFe with idLote 1 and indSinc 1. The signed text is
    // cut from its <NFe tag, so anything before that tag is left out.
    static std::string Lote() {
        return "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><idLote>1"
               "</idLote><indSinc>1</indSinc>" +
               Assinado().substr(Assinado().find("<NFe")) + "</enviNFe>";
    }
    // Used only after a request has reached the authority, since back() needs a non-empty list.
    static AutoridadeSimulada::Pedido UltimoPedido() { return autoridade_->Pedidos().back(); }

    static std::unique_ptr<AutoridadeSimulada> autoridade_;
};
std::unique_ptr<AutoridadeSimulada> WebServicesSefazTest::autoridade_;

// For each layout the status request must pass the schema and carry the version asked for. It must
// also use a SOAP header only on 3.10, name that layout's service and use the action that
// DescreverServico gives.
TEST_F(WebServicesSefazTest, StatusOnBothLayoutsOverMutualTls) {
    WebServicesSefaz ws(Configuracao());
    for (const char* v : {"3.10", "4.00"}) {
        const auto r = ws.StatusServico("SP", "SP", 2, Cliente(), v);
        EXPECT_EQ(r.codigo, 107) << v << ": " << r.mensagem;
        EXPECT_EQ(r.mensagem, "Serviço em Operação");
        EXPECT_NE(r.xmlRetorno.find("<retConsStatServ"), std::string::npos);
        const auto p = UltimoPedido();
        EXPECT_EQ(p.erroEsquema, "") << v;
        EXPECT_EQ(p.versao, v);
        EXPECT_EQ(p.cabecalho, std::string(v) == "3.10");
        EXPECT_EQ(p.servico, std::string(v) == "3.10" ? "NfeStatusServico2" : "NFeStatusServico4");
        EXPECT_EQ(p.acao, DescreverServico(ServicoSefaz::kStatusServico, v).AcaoSoap());
    }
}

// One client serves both layouts. The disablement goes out signed, which shows in xmlEnviado and
// in an empty signature error at the authority. SetVersaoLeiauteEventos switches the event layout
// to v, while the cancellation event itself is version 1.00 and has a header only on 3.10.
TEST_F(WebServicesSefazTest, QueryDisablementAndCancellationOnBothLayouts) {
    WebServicesSefaz ws(Configuracao());
    for (const char* v : {"3.10", "4.00"}) {
        const auto consulta = ws.ConsultaDocumento("SP", 2, Cliente(), v, kChave);
        EXPECT_EQ(consulta.codigo, 100) << v << consulta.mensagem;
        EXPECT_NE(consulta.xmlRetorno.find("<nProt>"), std::string::npos);

        const auto inut = ws.Inutilizacao(
            "SP",
            {"2", "35", "26", "12345678000195", "65", "1", "5", "9", "Numeração pulada no caixa"},
            Cliente(), v);
        EXPECT_EQ(inut.codigo, 102) << v << inut.mensagem;
        EXPECT_EQ(UltimoPedido().erroAssinatura, "") << v;
        EXPECT_EQ(UltimoPedido().erroEsquema, "") << v;
        EXPECT_NE(inut.xmlEnviado.find("<Signature"), std::string::npos);

        ws.SetVersaoLeiauteEventos(v);
        const auto canc =
            ws.EventoCancelamento("SP",
                                  {"2", kChave, "2026-12-13T10:00:00-03:00", "135260000000001",
                                   "Cancelada a pedido do cliente"},
                                  Cliente(), "1.00");
        EXPECT_EQ(canc.codigo, 135) << v << canc.mensagem;
        EXPECT_FALSE(canc.protocolo.empty());
        EXPECT_FALSE(canc.dataHora.empty());
        EXPECT_EQ(UltimoPedido().erroAssinatura, "") << v;
        EXPECT_EQ(UltimoPedido().cabecalho, std::string(v) == "3.10");
    }
}

// A synchronous 3.10 send: the answer is the signed document wrapped in a 3.10 nfeProc with its
// protNFe, and xmlEnviado is the signed document unchanged.
TEST_F(WebServicesSefazTest, ASignedDocumentIsAuthorisedWithItsNfeProc) {
    WebServicesSefaz ws(Configuracao());
    const auto r = ws.EnvioDocumento("SP", Assinado(), Cliente(), "3.10");
    ASSERT_EQ(r.codigo, 100) << r.mensagem;
    EXPECT_EQ(UltimoPedido().erroAssinatura, "");
    EXPECT_TRUE(r.xmlRetorno.starts_with(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><NFe"))
        << r.xmlRetorno.substr(0, 200);
    EXPECT_NE(r.xmlRetorno.find("<protNFe"), std::string::npos);
    EXPECT_EQ(r.xmlEnviado, Assinado());
}

// A layout 4.00 document goes in a 4.00 batch, without header, and comes
// back in a 4.00 nfeProc; the asynchronous road too.
TEST_F(WebServicesSefazTest, ALayout400DocumentIsAuthorisedOnThe400Services) {
    // The 4.00 fixture is signed here rather than through Assinado, which holds the 3.10 document.
    const auto assinado = CriarNFeUtilComponente()->AssinarXML(
        teste::LerArquivo(std::filesystem::path(ZEL_DADOS_WS) / "nfce_4_00.xml"), "infNFe",
        Cliente());
    ASSERT_EQ(assinado.codigo, kAssinadoComSucesso) << assinado.detalhe;
    WebServicesSefaz ws(Configuracao());
    for (C cenario : {C::kNormal, C::kAssincrono}) {
        autoridade_->DefinirCenario(cenario);
        const auto r = ws.EnvioDocumento("SP", assinado.xml, Cliente(), "4.00");
        ASSERT_EQ(r.codigo, 100) << r.mensagem;
        EXPECT_TRUE(r.xmlRetorno.starts_with(
            "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe"));
        EXPECT_NE(r.xmlRetorno.find("<chNFe>35261212345678000195650010000004569123456787</chNFe>"),
                  std::string::npos);
    }
    // After the kAssincrono pass the last two requests are the send and then the receipt query.
    // The send, second from the end, must be 4.00 with no header, a valid schema and a valid
    // signature.
    const auto pedidos = autoridade_->Pedidos();
    const auto& envio = pedidos[pedidos.size() - 2];
    EXPECT_EQ(envio.raiz, "enviNFe");
    EXPECT_EQ(envio.versao, "4.00");
    EXPECT_FALSE(envio.cabecalho);
    EXPECT_EQ(envio.erroEsquema, "");
    EXPECT_EQ(envio.erroAssinatura, "");
    EXPECT_EQ(pedidos.back().raiz, "consReciNFe");
    EXPECT_EQ(pedidos.back().servico, "NFeRetAutorizacao4");
}

// In kAssincrono the 104 comes from the receipt query, which is made after the enviNFe send.
TEST_F(WebServicesSefazTest, TheAsynchronousRoadAsksForTheReceipt) {
    autoridade_->DefinirCenario(C::kAssincrono);
    WebServicesSefaz ws(Configuracao());
    const auto r = ws.EnvioLote("SP", 2, Cliente(), "3.10", Lote());
    EXPECT_EQ(r.codigo, 104) << r.mensagem;
    EXPECT_NE(r.xmlRetorno.find("<retConsReciNFe"), std::string::npos);
    const auto pedidos = autoridade_->Pedidos();
    EXPECT_EQ(pedidos.back().raiz, "consReciNFe");
    EXPECT_EQ(pedidos[pedidos.size() - 2].raiz, "enviNFe");
}

// The services turn each answer into the emission result of the operation.
TEST_F(WebServicesSefazTest, EachAnswerBecomesTheResultOfItsOperation) {
    // Each case sets a scenario and the expected code and status. Only the kRejeicao cases pass a
    // cStat and reason; the others pass 0 and an empty text. Answered cases expect the authority's
    // cStat: 110 becomes trefDenegada, while 204, 539 and 464 become trefRejeicao. Cases with no
    // readable answer expect a codigo_ws value instead.
    struct Caso {
        const char* nome;
        C cenario;
        int cStat;
        const char* motivo;
        int codigo;
        TTipoRetornoEmissaoFiscal status;
    };
    using T = TTipoRetornoEmissaoFiscal;
    const Caso casos[] = {
        {"autorizada", C::kNormal, 0, "", 100, T::trefSucesso},
        {"duplicidade", C::kRejeicao, 204, "Rejeição: Duplicidade de NF-e", 204, T::trefRejeicao},
        {"539", C::kRejeicao, 539,
         "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso", 539, T::trefRejeicao},
        {"464", C::kRejeicao, 464, "Rejeição: Código de Hash no QR-Code difere do calculado", 464,
         T::trefRejeicao},
        {"denegada", C::kRejeicao, 110, "Uso Denegado", 110, T::trefDenegada},
        {"paralisado", C::kParalisado, 0, "", 108, T::trefSolicitacaoNaoAtendida},
        {"conexão caída", C::kConexaoCaida, 0, "", codigo_ws::kSemResultado,
         T::trefProblemaNaResposta},
        {"corpo cortado", C::kCorpoCortado, 0, "", codigo_ws::kRespostaIlegivel,
         T::trefFalhaNoTratamentoDaResposta},
        {"página html", C::kPaginaHtml, 0, "", codigo_ws::kRespostaIlegivel,
         T::trefFalhaNoTratamentoDaResposta},
        {"falha soap", C::kFalhaSoap, 0, "", codigo_ws::kFalhaSoap, T::trefProblemaNaResposta},
        {"http 503", C::kErroHttp, 0, "", codigo_ws::kErroHttp, T::trefProblemaNaResposta},
        {"doctype", C::kDoctype, 0, "", codigo_ws::kRespostaIlegivel,
         T::trefFalhaNoTratamentoDaResposta},
        {"enorme", C::kEnorme, 0, "", codigo_ws::kRespostaIlegivel,
         T::trefFalhaNoTratamentoDaResposta},
        {"namespace", C::kNamespaceErrado, 0, "", codigo_ws::kRespostaIlegivel,
         T::trefFalhaNoTratamentoDaResposta},
    };
    // The components get a test configuration for SP with the client PFX text as certificate, and
    // the web-service layer is given to them directly.
    auto config = std::make_shared<teste::ConfiguracaoDeTeste>();
    config->webService = "SP";
    config->certificado = PkiDeTeste::Obter().Texto(PkiDeTeste::Obter().clientePfx);
    TServicosNFCeComponente servicos(config, CriarNFeUtilComponente(),
                                     std::make_shared<WebServicesSefaz>(Configuracao()));
    for (const auto& c : casos) {
        autoridade_->DefinirCenario(c.cenario, c.cStat, c.motivo);
        const auto antes = autoridade_->Pedidos().size();
        const auto r = servicos.EnviarLoteNFCe(Assinado());
        EXPECT_EQ(r->Codigo(), c.codigo) << c.nome << ": " << r->Mensagem();
        EXPECT_EQ(r->Status(), c.status) << c.nome;
        // A send is never repeated, whatever happened to its answer.
        EXPECT_EQ(autoridade_->Pedidos().size(), antes + 1) << c.nome;
        // Only an authorised answer yields an nfeProc and a protocol. Every other case must leave
        // XMLAutorizado empty and give a message.
        if (c.codigo == 100) {
            EXPECT_TRUE(r->XML().starts_with("<nfeProc")) << c.nome;
            EXPECT_FALSE(r->Protocolo().empty());
        } else {
            EXPECT_TRUE(r->XMLAutorizado().empty()) << c.nome;
            EXPECT_FALSE(r->Mensagem().empty()) << c.nome;
        }
    }
}

// With a 300 ms limit and an 800 ms delay, each try times out. tentativasConsulta 2 sends the
// status query twice, so the authority ends with two more requests.
TEST_F(WebServicesSefazTest, ASlowAnswerIsATimeOutAndAQueryIsAskedAgain) {
    auto config = Configuracao();
    config.tempoLimite = 300ms;
    config.tentativasConsulta = 2;
    WebServicesSefaz ws(config);
    autoridade_->DefinirCenario(C::kLento);
    autoridade_->DefinirAtraso(800ms);
    const auto antes = autoridade_->Pedidos().size();
    const auto r = ws.StatusServico("SP", "SP", 2, Cliente(), "4.00");
    EXPECT_EQ(r.codigo, codigo_ws::kTempoEsgotado) << r.mensagem;
    EXPECT_NE(r.mensagem.find("Time-Out"), std::string::npos);
    // Let the stand-in finish the slow answers before the next test.
    std::this_thread::sleep_for(900ms * 2);
    EXPECT_EQ(autoridade_->Pedidos().size(), antes + 2);
    // SetUp only sets the scenario, so the delay is cleared here for the tests that follow.
    autoridade_->DefinirAtraso(0ms);
}

// The request is checked against its schema before any connection: "123" is no access key, so the
// result is kMensagemInvalida and nothing reaches the authority.
TEST_F(WebServicesSefazTest, ARequestOutsideItsSchemaIsNotSent) {
    WebServicesSefaz ws(Configuracao());
    const auto antes = autoridade_->Pedidos().size();
    const auto r = ws.ConsultaDocumento("SP", 2, Cliente(), "4.00", "123");  // not a key
    EXPECT_EQ(r.codigo, codigo_ws::kMensagemInvalida) << r.mensagem;
    EXPECT_EQ(autoridade_->Pedidos().size(), antes);
}

// The stand-in checks what the client sends: a 3.10 document in a 4.00 batch
// fails the schema (225) and a changed signed value fails the signature (297).
TEST_F(WebServicesSefazTest, TheStandInRejectsWhatTheAuthorityWould) {
    // The 3.10 document sent on 4.00 is refused by the client's own check, before the authority
    // sees it.
    WebServicesSefaz ws(Configuracao());
    const auto r400 = ws.EnvioDocumento("SP", Assinado(), Cliente(), "4.00");
    EXPECT_EQ(r400.codigo, codigo_ws::kMensagemInvalida) << r400.mensagem;  // our own check first

    // Putting a 9 in front of the document number changes a signed value, so the signature no
    // longer matches and the authority answers 297.
    std::string alterado = Assinado();
    alterado.replace(alterado.find("<nNF>"), 5, "<nNF>9");
    const auto r =
        ws.EnvioLote("SP", 2, Cliente(), "3.10",
                     "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\">"
                     "<idLote>1</idLote><indSinc>1</indSinc>" +
                         alterado.substr(alterado.find("<NFe")) + "</enviNFe>");
    EXPECT_EQ(r.codigo, 297) << r.mensagem;
    EXPECT_NE(UltimoPedido().erroAssinatura, "");
}

// Certificates: each failure is a clear error and nothing is processed.
TEST_F(WebServicesSefazTest, WrongClientCertificatesAndAnUntrustedServerFail) {
    // A client certificate from another CA, or an expired one, fails during the handshake. The
    // error mentions the certificate, no request is recorded, and the refused-handshake count must
    // rise above its earlier value.
    const auto& pki = PkiDeTeste::Obter();
    struct Caso {
        const char* nome;
        std::filesystem::path pfx;
        int codigo;
    };
    const Caso casos[] = {
        {"cliente de outra CA", pki.clienteOutraCaPfx, codigo_ws::kCertificadoCliente},
        {"cliente vencido", pki.clienteVencidoPfx, codigo_ws::kCertificadoCliente},
    };
    WebServicesSefaz ws(Configuracao());
    for (const auto& c : casos) {
        const auto pedidos = autoridade_->Pedidos().size();
        const auto recusados = autoridade_->HandshakesRecusados();
        const auto r = ws.StatusServico("SP", "SP", 2, pki.A1(c.pfx), "4.00");
        EXPECT_EQ(r.codigo, c.codigo) << c.nome << ": " << r.mensagem;
        EXPECT_NE(r.mensagem.find("certificado"), std::string::npos) << r.mensagem;
        EXPECT_EQ(autoridade_->Pedidos().size(), pedidos) << c.nome;
        EXPECT_GT(autoridade_->EsperarHandshakesRecusados(recusados), recusados) << c.nome;
    }

    // A server certified by the other CA is not trusted by the client, so the call gives
    // kServidorNaoConfiavel and that server records nothing.
    AutoridadeSimulada outra(OpcoesServidor(true));
    auto config = Configuracao();
    config.enderecoBase = outra.Endereco();
    const auto r = WebServicesSefaz(config).StatusServico("SP", "SP", 2, Cliente(), "4.00");
    EXPECT_EQ(r.codigo, codigo_ws::kServidorNaoConfiavel) << r.mensagem;
    EXPECT_TRUE(outra.Pedidos().empty());
}

// An empty path, a missing file and an empty file each give kCadeiaAusente naming ca_autoridade,
// and nothing is sent.
TEST_F(WebServicesSefazTest, AMissingOrUnreadableBundleIsAClearErrorNeverNoVerification) {
    for (const std::string& ca :
         {std::string(), std::string("/nao/existe/ca.pem"), std::string("/dev/null")}) {
        auto config = Configuracao();
        config.caAutoridade = ca;
        const auto antes = autoridade_->Pedidos().size();
        const auto r = WebServicesSefaz(config).StatusServico("SP", "SP", 2, Cliente(), "4.00");
        EXPECT_EQ(r.codigo, codigo_ws::kCadeiaAusente) << ca << ": " << r.mensagem;
        EXPECT_NE(r.mensagem.find("ca_autoridade"), std::string::npos);
        EXPECT_EQ(autoridade_->Pedidos().size(), antes);
    }
}

// The entry point of "send after re-signing": the answer is stored as the
// return update writes it.
class EnvioDocumentoAssinadoTest : public teste::BancoGravacaoTest {
  protected:
    // The database fixture starts first and the authority after it; teardown runs in the reverse
    // order.
    static void SetUpTestSuite() {
        teste::BancoGravacaoTest::SetUpTestSuite();
        autoridade_ = std::make_unique<AutoridadeSimulada>(OpcoesServidor());
    }
    static void TearDownTestSuite() {
        autoridade_.reset();
        teste::BancoGravacaoTest::TearDownTestSuite();
    }
    // Builds a fresh component on each call, with a 3 s limit and the default receipt wait. The
    // scenario is set by each test.
    std::unique_ptr<TServicosNFCeComponente> Servicos() {
        auto config = std::make_shared<teste::ConfiguracaoDeTeste>();
        config->webService = "SP";
        config->certificado = PkiDeTeste::Obter().Texto(PkiDeTeste::Obter().clientePfx);
        ConfiguracaoWebServicesSefaz c;
        c.caAutoridade = PkiDeTeste::Obter().caPem.string();
        c.tempoLimite = 3000ms;
        c.enderecoBase = autoridade_->Endereco();
        return std::make_unique<TServicosNFCeComponente>(config, CriarNFeUtilComponente(),
                                                         std::make_shared<WebServicesSefaz>(c));
    }
    static std::string Assinado() {
        const auto& pki = PkiDeTeste::Obter();
        const auto r = CriarNFeUtilComponente()->AssinarXML(teste::NfceDezItens(), "infNFe",
                                                            pki.A1(pki.clientePfx));
        return r.xml;
    }
    static std::unique_ptr<AutoridadeSimulada> autoridade_;
};
std::unique_ptr<AutoridadeSimulada> EnvioDocumentoAssinadoTest::autoridade_;

TEST_F(EnvioDocumentoAssinadoTest, AnAuthorisedDocumentGetsItsProtocolAndNfeProc) {
    autoridade_->DefinirCenario(C::kNormal);
    // Note 10 of branch 3 is authorised: it gets status P, the protocol and its date, the nfeProc
    // in xml_nfe, and a status line starting with 100|.
    const auto r = EnviarDocumentoAssinado(*Servicos(), 10, 3, Assinado());
    ASSERT_EQ(r.desfecho, ResultadoEnvioDocumento::Desfecho::kAutorizado) << r.mensagem;
    EXPECT_EQ(Valor("select status_nfe from nota_fiscal where nota_fiscal_id=10 and filial_id=3"),
              "P");
    EXPECT_EQ(Valor("select proto_nfe from nota_fiscal where nota_fiscal_id=10 and filial_id=3"),
              r.protocolo);
    EXPECT_NE(
        Valor("select data_protocolo from nota_fiscal where nota_fiscal_id=10 and filial_id=3"),
        std::nullopt);
    const auto xml = Valor("select xml from xml_nfe where nota_fiscal_id=10 and filial_id=3");
    ASSERT_TRUE(xml.has_value());
    EXPECT_TRUE(xml->starts_with("<nfeProc")) << xml->substr(0, 80);
    EXPECT_NE(xml->find("<nProt>" + r.protocolo + "</nProt>"), std::string::npos);
    EXPECT_EQ(LinhaStatus(10, 3).substr(0, 4), "100|");
    EXPECT_EQ(LinhaNota(10, 4), "R|P2|-|-|outro=|N|cd");  // the other branch's row is untouched
}

TEST_F(EnvioDocumentoAssinadoTest, ARejectedDocumentIsListedAgainWithItsReason) {
    // Rejection 539 sets status R, writes the cStat and message to the status line, and stores no
    // XML.
    autoridade_->DefinirCenario(C::kRejeicao, 539,
                                "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso");
    const auto r = EnviarDocumentoAssinado(*Servicos(), 10, 3, Assinado());
    EXPECT_EQ(r.desfecho, ResultadoEnvioDocumento::Desfecho::kRejeitado);
    EXPECT_EQ(Valor("select status_nfe from nota_fiscal where nota_fiscal_id=10 and filial_id=3"),
              "R");
    EXPECT_NE(r.mensagem.find("Duplicidade de NF-e"), std::string::npos) << r.mensagem;
    EXPECT_EQ(LinhaStatus(10, 3), "539|" + r.mensagem + "|0|xy");
    EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
}

TEST_F(EnvioDocumentoAssinadoTest, NoAnswerWritesNothing) {
    // None of these scenarios gives a readable answer, so the note and its status line must stay
    // as they were and no XML is stored.
    for (C c : {C::kConexaoCaida, C::kPaginaHtml, C::kCorpoCortado, C::kDoctype}) {
        autoridade_->DefinirCenario(c);
        const std::string antes = LinhaNota(10, 3) + LinhaStatus(10, 3);
        const auto r = EnviarDocumentoAssinado(*Servicos(), 10, 3, Assinado());
        EXPECT_EQ(r.desfecho, ResultadoEnvioDocumento::Desfecho::kNaoEnviado) << r.mensagem;
        EXPECT_EQ(LinhaNota(10, 3) + LinhaStatus(10, 3), antes);
        EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
    }
}

}  // namespace
}  // namespace zel
