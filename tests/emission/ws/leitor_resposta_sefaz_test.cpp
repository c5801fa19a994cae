/*
 * Tests that LerRespostaSefaz takes a SOAP 1.2 envelope and returns either a RespostaSefaz or a
 * FalhaWebService. A RespostaSefaz holds cStat, xMotivo and the inner message XML with the
 * envelope removed. A FalhaWebService carries a code and a reason. Helpers build a status answer
 * and wrap it in an envelope, and each broken variant is derived from them. MotivoFalhaSoap is
 * checked to read only a SOAP fault's reason text.
 */
#include "emission/ws/leitor_resposta_sefaz.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Builds a status answer whose layout version and namespace the test chooses; cStat 107 and its
// xMotivo are what the reading test expects back.
std::string Status(const std::string& versao,
                   const std::string& ns = "http://www.portalfiscal.inf.br/nfe") {
    return "<retConsStatServ xmlns=\"" + ns + "\" versao=\"" + versao +
           "\"><tpAmb>2</tpAmb><verAplic>SP_NFCE_PL_009</verAplic><cStat>107</cStat>"
           "<xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
           "<dhRecbto>2026-12-13T08:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>";
}

// antes is placed between the XML declaration and the root element, which is where the DOCTYPE
// cases insert their declaration.
std::string Envelope(const std::string& corpo, const std::string& antes = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + antes +
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">" +
           corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

TEST(LerRespostaSefaz, ReadsTheServicesAnswerAloneWithItsStatus) {
    for (const char* v : {"3.10", "4.00"}) {
        const auto r = LerRespostaSefaz(Envelope(Status(v)), ServicoSefaz::kStatusServico, v);
        ASSERT_TRUE(std::holds_alternative<RespostaSefaz>(r))
            << std::get<FalhaWebService>(r).mensagem;
        const auto& s = std::get<RespostaSefaz>(r);
        EXPECT_EQ(s.cStat, 107);
        EXPECT_EQ(s.xMotivo, "Serviço em Operação");
        EXPECT_TRUE(
            s.xml.starts_with("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\""))
            << s.xml;
        // The returned XML starts at retConsStatServ and contains no trace of the envelope.
        EXPECT_EQ(s.xml.find("Envelope"), std::string::npos);
    }
}

// Each hostile or broken answer is refused with its code and a reason, and
// nothing of it is taken.
TEST(LerRespostaSefaz, RefusesHostileAndBrokenAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        int codigo;
        const char* trecho;
    };
    // bom is the well-formed answer that the truncated case cuts in half.
    const std::string bom = Envelope(Status("4.00"));
    // Each case gives the body, the expected failure code and a fragment the failure message must
    // contain. Most failures are kRespostaIlegivel, while an empty body gives kSemResultado and a
    // SOAP fault gives kFalhaSoap with its reason text. "enorme" appends kMaiorRespostaSefaz
    // spaces, so the total exceeds the limit by the envelope's length. "fora do schema" replaces
    // the 10 characters "<cStat>107" with "<cStat>1x7". "versão trocada" sends a 3.10 answer to a
    // 4.00 read, which the schema check refuses.
    const Caso casos[] = {
        {"vazio", "", codigo_ws::kSemResultado, "nenhum resultado"},
        {"doctype com entidades",
         Envelope(Status("4.00"),
                  "<!DOCTYPE soap:Envelope [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
                  "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"),
         codigo_ws::kRespostaIlegivel, "DOCTYPE"},
        {"doctype externo", Envelope(Status("4.00"), "<!doctype x SYSTEM \"file:///etc/passwd\">"),
         codigo_ws::kRespostaIlegivel, "DOCTYPE"},
        {"enorme", Envelope(Status("4.00") + std::string(kMaiorRespostaSefaz, ' ')),
         codigo_ws::kRespostaIlegivel, "acima do limite"},
        {"página html", "<html><body><h1>503 Service Unavailable<br></h1></body></html>",
         codigo_ws::kRespostaIlegivel, "XML inválido"},
        {"html bem formado", "<html><body><h1>Erro</h1></body></html>",
         codigo_ws::kRespostaIlegivel, "não é um envelope SOAP 1.2"},
        {"cortado", bom.substr(0, bom.size() / 2), codigo_ws::kRespostaIlegivel, "XML inválido"},
        {"soap 1.1",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
             Status("4.00") + "</s:Body></s:Envelope>",
         codigo_ws::kRespostaIlegivel, "SOAP 1.2"},
        {"namespace errado", Envelope(Status("4.00", "http://www.portalfiscal.inf.br/nfe-falso")),
         codigo_ws::kRespostaIlegivel, "namespace da NF-e"},
        {"outra mensagem",
         Envelope("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>"),
         codigo_ws::kRespostaIlegivel, "retConsStatServ"},
        {"fora do schema",
         Envelope(Status("4.00").replace(Status("4.00").find("<cStat>107"), 10, "<cStat>1x7")),
         codigo_ws::kRespostaIlegivel, "schema"},
        {"versão trocada", Envelope(Status("3.10")), codigo_ws::kRespostaIlegivel, "schema"},
        {"falha soap",
         "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
         "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
         "<soap:Text xml:lang=\"pt\">Servidor ocupado</soap:Text></soap:Reason></soap:Fault>"
         "</soap:Body></soap:Envelope>",
         codigo_ws::kFalhaSoap, "Servidor ocupado"},
    };
    for (const auto& c : casos) {
        // Every case is read as a 4.00 status answer, so a message of another kind or layout must
        // be refused.
        const auto r = LerRespostaSefaz(c.corpo, ServicoSefaz::kStatusServico, "4.00");
        ASSERT_TRUE(std::holds_alternative<FalhaWebService>(r)) << c.nome;
        const auto& f = std::get<FalhaWebService>(r);
        EXPECT_EQ(f.codigo, c.codigo) << c.nome << ": " << f.mensagem;
        EXPECT_NE(f.mensagem.find(c.trecho), std::string::npos) << c.nome << ": " << f.mensagem;
    }
}

TEST(MotivoFalhaSoap, ReadsTheReasonOfAFaultOnly) {
    // The envelope uses the prefix "e" rather than "soap", so the reason must be found by
    // namespace, not by prefix.
    EXPECT_EQ(
        MotivoFalhaSoap(
            "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
            "<e:Reason><e:Text>Falhou</e:Text></e:Reason></e:Fault></e:Body></e:Envelope>"),
        "Falhou");
    // A normal answer and text that is not XML both give an empty reason instead of an error.
    EXPECT_EQ(MotivoFalhaSoap(Envelope(Status("4.00"))), "");
    EXPECT_EQ(MotivoFalhaSoap("Service Unavailable"), "");
}

}  // namespace
}  // namespace zel
