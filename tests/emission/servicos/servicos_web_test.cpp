/*
 * Drives TServicosNFCeComponente's web operations through a scripted web-services double. Each
 * Responder queues one answer, each call is recorded in chamadas, and the duranteAChamada hook
 * moves a test clock during the call, so processing times are exact. The tests cover single and
 * batch sending, cancellation with its fallback query, disablement, document and status queries,
 * and offline contingency. They also cover running without a SOAP client and with an unreadable
 * certificate. The service is built lazily, so a test can set configuration and pacing before the
 * first call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "emission/retorno/ini_de_teste.h"
#include "emission/servicos/servicos_emissao_digital_componente.h"
#include "emission/servicos/servicos_nfce_componente.h"
#include "emission/servicos/servicos_nfce_helper.h"
#include "emission/servicos/web_services_nao_enviados.h"
#include "support/relogio_de_teste.h"
#include "web_services_roteirizado.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;

const std::string kChave = "35151012345678000199650010000001239123456780";
// A signed NFe whose DigestValue equals the digVal in kProt. Character 34 of its key is 9.
const std::string kNFe =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"3.10\" Id=\"NFe" + kChave +
    "\"><ide><mod>65</mod><serie>1</serie><nNF>123</nNF></ide></infNFe><Signature><SignedInfo>"
    "<DigestValue>dig+Val=</DigestValue></SignedInfo></Signature></NFe>";
// Authorisation protocol for kChave, code 100, with receipt time, protocol number and digest.
const std::string kProt =
    "<protNFe versao=\"3.10\"><infProt><tpAmb>2</tpAmb><chNFe>" + kChave +
    "</chNFe><dhRecbto>2015-10-01T10:00:05-03:00</dhRecbto><nProt>135150000000001</nProt>"
    "<digVal>dig+Val=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
    "</infProt></protNFe>";
const std::string kNfeProc = "<nfeProc versao=\"3.10\">" + kNFe + kProt + "</nfeProc>";
// Start of the test clock; only differences from it matter.
const TDateTime kInicio = TDateTime::Encode(2026, 3, 10, 14, 0, 0);

// Builds a processed event for kChave with the given type and protocol and a fixed registration
// time. Used to check which event type the cancellation fallback picks.
std::string EventoCancelamento(const std::string& tpEvento, const std::string& nProt) {
    return "<procEventoNFe><evento/><retEvento><infEvento><tpAmb>2</tpAmb><cStat>135</cStat>"
           "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" +
           kChave + "</chNFe><tpEvento>" + tpEvento +
           "</tpEvento><dhRegEvento>2015-10-02T11:00:00-03:00</dhRegEvento><nProt>" + nProt +
           "</nProt></infEvento></retEvento></procEventoNFe>";
}

class ServicosWebTest : public ::testing::Test {
  protected:
    ServicosWebTest() : relogio_(kInicio) {
        config_->certificado = "CERTIFICADO|cGtjczEy|s3nha|x";  // "pkcs12", password "s3nha|x"
        // The hook runs inside each web call, so the clock advances segundosPorChamada_ seconds
        // (as a day fraction) exactly while a call is in progress.
        ws_->duranteAChamada = [this] { relogio_->Avancar(segundosPorChamada_ / 86400.0); };
    }
    ~ServicosWebTest() override { TRetornoEmissaoFiscalFactory::LiberarProvedores(); }

    // Built on first use with the component from CriarNFeUtilComponente; every later call reuses
    // this service and the same double.
    TServicosNFCeComponente& Servicos() {
        if (!servicos_)
            servicos_ =
                std::make_shared<TServicosNFCeComponente>(config_, CriarNFeUtilComponente(), ws_);
        return *servicos_;
    }
    const teste::WebServicesRoteirizado::Chamada& Chamada(std::size_t i) const {
        // at() throws on an index past the recorded calls, so a missing call fails the test
        // instead of reading out of range.
        return ws_->chamadas.at(i);
    }

    teste::RelogioDeTeste relogio_;
    double segundosPorChamada_ = 0;
    std::shared_ptr<teste::ConfiguracaoDeTeste> config_ =
        std::make_shared<teste::ConfiguracaoDeTeste>();
    std::shared_ptr<teste::WebServicesRoteirizado> ws_ =
        std::make_shared<teste::WebServicesRoteirizado>();
    std::shared_ptr<TServicosNFCeComponente> servicos_;
};

TEST_F(ServicosWebTest, AnAuthorisedSendingKeepsTheNfeProcAndTheSentData) {
    // Each call lasts 7.4 s on the test clock, which the sending reports as 7 whole seconds.
    segundosPorChamada_ = 7.4;
    ws_->Responder({.codigo = 100,
                    .mensagem = "Autorizado o uso da NF-e",
                    .xmlEnviado = kNFe,
                    .xmlRetorno = kNfeProc});
    // The document goes out untouched, with the version taken from infNFe and the PKCS#12 text and
    // password split from config_. Code 100 with an nfeProc answer makes both XML and
    // XMLAutorizado the nfeProc, and protocol and receipt time are read from it.
    const auto r = Servicos().EnviarNFCe(kNFe);
    ASSERT_EQ(ws_->chamadas.size(), 1u);
    EXPECT_EQ(Chamada(0).operacao, "EnvioDocumento");
    EXPECT_EQ(Chamada(0).ws, "https://nfce.exemplo/ws");
    EXPECT_EQ(Chamada(0).xml, kNFe);
    EXPECT_EQ(Chamada(0).versao, "3.10");
    EXPECT_EQ(Chamada(0).pkcs12, "pkcs12");
    EXPECT_EQ(Chamada(0).senha, "s3nha|x");
    EXPECT_EQ(r->Status(), T::trefSucesso);
    EXPECT_EQ(r->XML(), kNfeProc);
    EXPECT_EQ(r->XMLAutorizado(), kNfeProc);
    EXPECT_EQ(r->Chave(), kChave);
    EXPECT_EQ(r->TipoEmissao(), 9);
    EXPECT_EQ(r->DigestValue(), "dig+Val=");
    EXPECT_EQ(r->Protocolo(), "135150000000001");
    EXPECT_EQ(r->DataHoraRecebimento(), "2015-10-01T10:00:05-03:00");
    EXPECT_EQ(r->TempoProcessamento(), 7);
}

TEST_F(ServicosWebTest, SendingKeepsTheFirstXmlWhenThereIsNoAuthorisation) {
    struct Caso {
        int codigo;
        std::string enviado, retorno, guardado, chave;
    };
    // Code 100 with no answer XML, or a rejection 539 even with an nfeProc, keeps the sent
    // document and leaves XMLAutorizado empty. Key and digest come from the sent XML, so with
    // nothing sent (5006) both are empty.
    const Caso casos[] = {
        {100, kNFe, "", kNFe, kChave},
        {539, kNFe, kNfeProc, kNFe, kChave},
        {5006, "", "", "", ""},
    };
    for (const auto& c : casos) {
        ws_->Responder({.codigo = c.codigo, .xmlEnviado = c.enviado, .xmlRetorno = c.retorno});
        const auto r = Servicos().EnviarNFCe(kNFe);
        EXPECT_EQ(r->XML(), c.guardado) << c.codigo;
        EXPECT_EQ(r->Chave(), c.chave) << c.codigo;
        EXPECT_EQ(r->DigestValue(), c.enviado.empty() ? "" : "dig+Val=") << c.codigo;
        EXPECT_EQ(r->XMLAutorizado(), "") << c.codigo;
    }
}

TEST_F(ServicosWebTest, SendingTimeInWholeSecondsWithAMinimumOfOne) {
    struct Caso {
        double segundos;
        std::int64_t envio, lote;
    };
    // A clock that goes back, or a single send of half an hour or more, counts 1.
    const Caso casos[] = {{0, 1, 1},          {0.6, 1, 1},     {2.5, 2, 2},    {-30, 1, 1},
                          {1799, 1799, 1799}, {1800, 1, 1800}, {3600, 1, 3600}};
    // Each row gives the seconds per call and the expected time for a single send and for a batch.
    // The half-hour rule applies only to the single send, so 1800 gives 1 there but 1800 for the
    // batch.
    for (const auto& c : casos) {
        segundosPorChamada_ = c.segundos;
        ws_->Responder({.codigo = 100});
        EXPECT_EQ(Servicos().EnviarNFCe(kNFe)->TempoProcessamento(), c.envio) << c.segundos;
        ws_->Responder({.codigo = 103});
        EXPECT_EQ(Servicos().EnviarLoteNFCe(kNFe)->TempoProcessamento(), c.lote) << c.segundos;
    }
}

// Code 104 with a protNFe inside takes the document's code 100, message and protocol. Its XML is
// the nfeProc built from the sent document and that answer.
TEST_F(ServicosWebTest, AProcessedBatchUsesTheDocumentsProtocol) {
    const std::string resposta104 =
        "<retEnviNFe><cStat>104</cStat><xMotivo>Lote processado</xMotivo>" + kProt +
        "</retEnviNFe>";
    ws_->Responder({.codigo = 104, .mensagem = "Lote processado", .xmlRetorno = resposta104});
    const auto r = Servicos().EnviarLoteNFCe(kNFe);
    EXPECT_EQ(Chamada(0).operacao, "EnvioLote");
    EXPECT_EQ(Chamada(0).ambiente, 2);
    // The call carries the envelope MontarLote builds, while XMLEnviado keeps the bare document.
    EXPECT_EQ(Chamada(0).xml, TServicosNFCeHelper::MontarLote(kNFe));
    EXPECT_EQ(r->Codigo(), 100);
    EXPECT_EQ(r->Mensagem(), "Autorizado o uso da NF-e");
    EXPECT_EQ(r->Status(), T::trefSucesso);
    EXPECT_EQ(r->XML(), TServicosNFCeHelper::MontarNfeProc(kNFe, resposta104));
    EXPECT_EQ(r->XMLEnviado(), kNFe);
    EXPECT_EQ(r->Protocolo(), "135150000000001");
    EXPECT_EQ(r->Chave(), kChave);

    // Rejected inside a processed batch: the document's code, the document kept.
    const std::string rejeitado =
        "<retEnviNFe><cStat>104</cStat><protNFe><infProt><cStat>539"
        "</cStat><xMotivo>Rejeicao: Duplicidade</xMotivo></infProt>"
        "</protNFe></retEnviNFe>";
    // Production is switched on after the service exists, so the next call going out with ambiente
    // 1 shows the environment is read at each call.
    config_->homologacao = false;
    ws_->Responder({.codigo = 104, .mensagem = "Lote processado", .xmlRetorno = rejeitado});
    const auto r2 = Servicos().EnviarLoteNFCe(kNFe);
    EXPECT_EQ(Chamada(1).ambiente, 1);
    EXPECT_EQ(r2->Codigo(), 539);
    EXPECT_EQ(r2->Mensagem(), "Rejeicao: Duplicidade");
    EXPECT_EQ(r2->Status(), T::trefRejeicao);
    // A rejected document keeps the sent NFe as XML, and no nfeProc is built.
    EXPECT_EQ(r2->XML(), kNFe);
    EXPECT_EQ(r2->XMLAutorizado(), "");

    // Any other batch code stays as the authority gave it.
    ws_->Responder({.codigo = 225, .mensagem = "Falha no Schema", .xmlRetorno = resposta104});
    const auto r3 = Servicos().EnviarLoteNFCe(kNFe);
    EXPECT_EQ(r3->Codigo(), 225);
    EXPECT_EQ(r3->Status(), T::trefRejeicao);
}

TEST_F(ServicosWebTest, CancellationWithoutAnEventAsksTheQueryForTheProtocol) {
    const std::string envEvento =
        "<envEvento versao=\"1.00\"><idLote>1</idLote><evento><infEvento><tpAmb>2</tpAmb><chNFe>" +
        kChave +
        "</chNFe><dhEvento>2015-10-02T10:59:00-03:00</dhEvento><detEvento><nProt>1351</nProt>"
        "<xJust>Cliente desistiu da compra</xJust></detEvento></infEvento></evento></envEvento>";
    // With the event in the answer, the query is not asked.
    ws_->Responder({.codigo = 135,
                    .mensagem = "Evento registrado",
                    .xmlRetorno = "<retEvento/>",
                    .protocolo = "P1",
                    .dataHora = "D1"});
    // The call carries version 1.00 from envEvento and the fields read from infEvento and
    // detEvento. An answer with its own protocol and date is used directly.
    auto r = Servicos().CancelarNFCe(envEvento);
    ASSERT_EQ(ws_->chamadas.size(), 1u);
    EXPECT_EQ(Chamada(0).versao, "1.00");
    EXPECT_EQ(Chamada(0).evento, (DadosEvento{"2", kChave, "2015-10-02T10:59:00-03:00", "1351",
                                              "Cliente desistiu da compra"}));
    EXPECT_EQ(r->Protocolo(), "P1");
    EXPECT_EQ(r->Status(), T::trefSucesso);

    // Without it: the query finds the cancellation (not the correction letter).
    ws_->Responder({.codigo = 5006, .mensagem = "Time-out"});
    // Two answers are queued: a time-out for the event call, then a query answer holding a 110110
    // event and a 110111 event.
    ws_->Responder(
        {.codigo = 101,
         .xmlRetorno = "<retConsSitNFe><cStat>101</cStat>" + EventoCancelamento("110110", "CCE") +
                       EventoCancelamento("110111", "135150000000009") + "</retConsSitNFe>"});
    // The fallback query uses the environment and key read from the event. The result takes code,
    // message, protocol and date from the 110111 event only.
    r = Servicos().CancelarNFCe(envEvento);
    ASSERT_EQ(ws_->chamadas.size(), 3u);
    EXPECT_EQ(Chamada(2).operacao, "ConsultaDocumento");
    EXPECT_EQ(Chamada(2).ambiente, 2);
    EXPECT_EQ(Chamada(2).chave, kChave);
    EXPECT_EQ(r->Codigo(), 135);
    EXPECT_EQ(r->Mensagem(), "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(r->Protocolo(), "135150000000009");
    EXPECT_EQ(r->DataHoraEvento(), "2015-10-02T11:00:00-03:00");
    EXPECT_EQ(r->Status(), T::trefSucesso);

    // Nor there: the original answer stays.
    ws_->Responder({.codigo = 5006, .mensagem = "Time-out"});
    ws_->Responder({.codigo = 100,
                    .xmlRetorno = "<retConsSitNFe><cStat>100</cStat>"
                                  "</retConsSitNFe>"});
    // The query answer has no 110111 event, so the time-out result and its not-answered status
    // stay, with no protocol.
    r = Servicos().CancelarNFCe(envEvento);
    EXPECT_EQ(r->Codigo(), 5006);
    EXPECT_EQ(r->Status(), T::trefSolicitacaoSemRespostaDoProcessamento);
    EXPECT_EQ(r->Protocolo(), "");
    EXPECT_TRUE(ws_->Esgotado());
}

TEST_F(ServicosWebTest, DisablementQueryAndStatus) {
    ws_->Responder({.codigo = 102,
                    .mensagem = "Inutilizacao homologada",
                    .xmlEnviado = "<e/>",
                    .xmlRetorno = "<r/>"});
    // Disablement passes infInut's fields in DadosInutilizacao's order. The result keeps the
    // double's sent and returned XML as given.
    const auto inut = Servicos().InutilizarNumeracao(
        "<inutNFe><infInut><tpAmb>2</tpAmb><cUF>35</cUF><ano>15</ano><CNPJ>1</CNPJ><mod>65</mod>"
        "<serie>1</serie><nNFIni>5</nNFIni><nNFFin>9</nNFFin><xJust>j</xJust></infInut>"
        "</inutNFe>");
    EXPECT_EQ(Chamada(0).inutilizacao,
              (DadosInutilizacao{"2", "35", "15", "1", "65", "1", "5", "9", "j"}));
    EXPECT_EQ(inut->Status(), T::trefSucesso);
    EXPECT_EQ(inut->XMLEnviado(), "<e/>");
    EXPECT_EQ(inut->XMLRetorno(), "<r/>");

    ws_->Responder({.codigo = 100, .xmlRetorno = "<retConsSitNFe>" + kProt + "</retConsSitNFe>"});
    // The query's environment and key come from the consSitNFe text, while protocol and digest
    // come from the protNFe in the answer.
    const auto cons = Servicos().ConsultarNFCe("<consSitNFe><tpAmb>1</tpAmb><chNFe>" + kChave +
                                               "</chNFe></consSitNFe>");
    EXPECT_EQ(Chamada(1).ambiente, 1);
    EXPECT_EQ(Chamada(1).chave, kChave);
    EXPECT_EQ(cons->Chave(), kChave);
    EXPECT_EQ(cons->Protocolo(), "135150000000001");
    EXPECT_EQ(cons->DigestValue(), "dig+Val=");

    ws_->Responder({.codigo = 107, .xmlRetorno = "<retConsStatServ><cStat>107</cStat>"});
    // The status call goes out with UF SP and ambiente 2. The answer XML, unterminated here, is
    // kept raw as both message and XML.
    const auto status = Servicos().ConsultarStatusServico();
    EXPECT_EQ(Chamada(2).uf, "SP");
    EXPECT_EQ(Chamada(2).ambiente, 2);
    EXPECT_EQ(status->Status(), T::trefSucesso);
    EXPECT_EQ(status->Mensagem(), "<retConsStatServ><cStat>107</cStat>");
    EXPECT_EQ(status->XML(), status->Mensagem());
}

TEST_F(ServicosWebTest, OneStatusQueryAtATime) {
    std::atomic<int> emCurso{0}, maximo{0};
    // The hook counts calls in progress and sleeps 5 ms so that overlapping calls would be seen.
    ws_->duranteAChamada = [&] {
        const int agora = ++emCurso;
        maximo = std::max(maximo.load(), agora);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        --emCurso;
    };
    constexpr int kChamadas = 8;
    for (int i = 0; i < kChamadas; ++i) ws_->Responder({.codigo = 107});
    auto& servicos = Servicos();
    std::vector<std::thread> threads;
    // Eight threads query the status at once. A peak of 1 calls in progress shows the service runs
    // these calls one at a time, and all eight still reach the double.
    for (int i = 0; i < kChamadas; ++i)
        threads.emplace_back([&] { (void)servicos.ConsultarStatusServico(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(ws_->chamadas.size(), static_cast<std::size_t>(kChamadas));
    EXPECT_EQ(maximo.load(), 1);
}

TEST_F(ServicosWebTest, WithoutASoapClientEverythingComesBackNotSent) {
    // Built with the configuration alone, with no web-services object. Every operation then
    // returns WebServicesNaoEnviados's code and message with a not-sent status instead of
    // throwing.
    TServicosNFCeComponente servicos(config_);
    const int c = WebServicesNaoEnviados::kCodigo;
    const std::shared_ptr<IRetornoEmissaoFiscal> resultados[] = {
        servicos.EnviarNFCe(kNFe),
        servicos.EnviarLoteNFCe(kNFe),
        servicos.ConsultarStatusServico(),
        servicos.ConsultarNFCe("<consSitNFe/>"),
        servicos.InutilizarNumeracao("<inutNFe/>"),
        servicos.CancelarNFCe("<envEvento/>"),
    };
    for (const auto& r : resultados) {
        EXPECT_EQ(r->Codigo(), c);
        EXPECT_EQ(r->Status(), T::trefSolicitacaoNaoEncaminhada);
        EXPECT_EQ(r->Mensagem(), WebServicesNaoEnviados::kMensagem);
    }
}

TEST_F(ServicosWebTest, AnUnreadableCertificateDoesNotReachTheWebService) {
    // The base64 payload is decoded before any call, so both sending and the status query stop
    // with a not-sent status and no recorded call.
    config_->certificado = "CERTIFICADO|não é base64|x";
    const auto r = Servicos().EnviarNFCe(kNFe);
    EXPECT_TRUE(ws_->chamadas.empty());
    EXPECT_EQ(r->Status(), T::trefSolicitacaoNaoEncaminhada);
    EXPECT_EQ(Servicos().ConsultarStatusServico()->Status(), T::trefSolicitacaoNaoEncaminhada);
    EXPECT_TRUE(ws_->chamadas.empty());
}

TEST_F(ServicosWebTest, ContingencyWrapsOrSignsAsTheTechnicalNoteSays) {
    teste::IniDeTeste ini;
    // The network clock fails fast, so "today" is the local clock.
    const std::string sntp = "[nfe]\r\nservidor_sntp=127.0.0.1:9\r\ntempo_limite_sntp_ms=20\r\n";
    // IniDeTeste writes the settings read at each call. The date under data_nt_2015_002 decides
    // whether the signed document is wrapped as is or signed here again.
    ini.Escrever(sntp + "data_nt_2015_002=08/12/2015\r\n");
    const std::string assinado = kNFe;
    // From that date on, a 5300 input is wrapped as is: code 100, the signed text as both entry
    // and signed XML, and the digest read from it.
    auto r = Servicos().PrepararContingenciaOffLine(assinado, 5300, "Assinado");
    EXPECT_EQ(r->Codigo(), 100);
    EXPECT_EQ(r->XMLAssinado(), assinado);
    EXPECT_EQ(r->XMLEntrada(), assinado);
    EXPECT_EQ(r->DigestValue(), "dig+Val=");
    // Any other input code is passed back with its message and no signed XML.
    r = Servicos().PrepararContingenciaOffLine(assinado, 5301, "XML mal formado");
    EXPECT_EQ(r->Codigo(), 5301);
    EXPECT_EQ(r->Mensagem(), "XML mal formado");
    EXPECT_EQ(r->XMLAssinado(), "");
    EXPECT_EQ(r->Status(), T::trefSolicitacaoNaoEncaminhada);
    // Before the technical note: the document is signed here (and this
    // configuration's certificate holds no PKCS#12).
    ini.Escrever(sntp + "data_nt_2015_002=01/01/2099\r\n");
    // With the date far ahead, the document is signed here. That fails on this fixture's
    // certificate text and still makes no web call.
    r = Servicos().PrepararContingenciaOffLine(assinado, 5300, "Assinado");
    EXPECT_EQ(r->Codigo(), static_cast<int>(CodigoComponente::kPkcs12Ilegivel));
    EXPECT_EQ(r->XMLAssinado(), "");
    EXPECT_TRUE(ws_->chamadas.empty());
}

TEST(ServicosEmissaoDigital, ServicosNFCeIsAlwaysTheSameObject) {
    // Built with a null configuration, ServicosNFCe still returns an object, and the same one on
    // every call.
    TServicosEmissaoDigitalComponente emissao(nullptr);
    const auto a = emissao.ServicosNFCe();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, emissao.ServicosNFCe());
    EXPECT_EQ(a, emissao.ServicosNFCe());
}

}  // namespace
}  // namespace zel
