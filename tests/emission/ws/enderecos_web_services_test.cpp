/*
 * Tests that DescreverServico gives each service its SOAP action for the 3.10 and 4.00 layouts and
 * refuses other versions. They also test that ResolverEndereco takes a published address by
 * authoriser name, environment and version, unless a base address overrides it. A base address, or
 * a name that is itself an address, is joined with the service's name. An unknown name raises an
 * Exception whose message names the authoriser, environment and version.
 */
#include "emission/ws/enderecos_web_services.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

using S = ServicoSefaz;

// Each case pairs a service and layout with its expected SOAP action; the WSDL path differs
// between layouts, for example NfeStatusServico2 on 3.10 against NFeStatusServico4 on 4.00.
TEST(DescreverServico, NamesEachServiceByItsLayoutsWsdl) {
    struct Caso {
        S servico;
        const char* versao;
        const char* acao;
    };
    const Caso casos[] = {
        {S::kStatusServico, "3.10",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2/nfeStatusServicoNF2"},
        {S::kAutorizacao, "3.10",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao/nfeAutorizacaoLote"},
        {S::kConsultaProtocolo, "3.10",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NfeConsulta2/nfeConsultaNF2"},
        {S::kRecepcaoEvento, "3.10",
         "http://www.portalfiscal.inf.br/nfe/wsdl/RecepcaoEvento/nfeRecepcaoEvento"},
        {S::kStatusServico, "4.00",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"},
        {S::kRetAutorizacao, "4.00",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
        {S::kInutilizacao, "4.00",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4/nfeInutilizacaoNF"},
        {S::kConsultaProtocolo, "4.00",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF"},
    };
    for (const auto& c : casos) EXPECT_EQ(DescreverServico(c.servico, c.versao).AcaoSoap(), c.acao);
    // A layout outside 3.10 and 4.00 is refused with an Exception rather than a guessed action.
    EXPECT_THROW(DescreverServico(S::kStatusServico, "2.00"), Exception);
}

TEST(ResolverEndereco, TakesThePublishedAddressByAuthoriserEnvironmentAndVersion) {
    // Environment 2 gives the homologacao host and 1 the production host; the last argument is
    // empty, so the published table decides.
    EXPECT_EQ(ResolverEndereco("SP", 2, S::kAutorizacao, "4.00", ""),
              "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx");
    EXPECT_EQ(ResolverEndereco("SP", 1, S::kStatusServico, "4.00", ""),
              "https://nfce.fazenda.sp.gov.br/ws/NFeStatusServico4.asmx");
    EXPECT_EQ(ResolverEndereco("PR", 2, S::kConsultaProtocolo, "4.00", ""),
              "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeConsultaProtocolo4");
    // The SVRS 3.10 address nests the service folder, NfeStatusServico/NfeStatusServico2.asmx.
    EXPECT_EQ(ResolverEndereco("SVRS", 2, S::kStatusServico, "3.10", ""),
              "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico2.asmx");
    // Every published address is https.
    for (const char* a : {"SP", "PR", "SVRS"})
        for (int amb : {1, 2})
            for (const char* v : {"3.10", "4.00"})
                for (S s : {S::kStatusServico, S::kAutorizacao, S::kRetAutorizacao,
                            S::kConsultaProtocolo, S::kInutilizacao, S::kRecepcaoEvento})
                    if (auto url = EnderecoPublicado(a, amb, s, v)) {
                        // EnderecoPublicado returns an optional, so only combinations that have a
                        // published address are checked.
                        EXPECT_TRUE(url->starts_with("https://")) << *url;
                    }
}

TEST(ResolverEndereco, AnOverridingBaseAddressWinsAndNamesTheService) {
    EXPECT_EQ(ResolverEndereco("SP", 2, S::kAutorizacao, "4.00", "https://127.0.0.1:8443/"),
              "https://127.0.0.1:8443/NFeAutorizacao4");
    // When the name is itself an address it serves as the base, and the 3.10 service name
    // NfeStatusServico2 is appended.
    EXPECT_EQ(ResolverEndereco("https://autoridade.local:9000", 1, S::kStatusServico, "3.10", ""),
              "https://autoridade.local:9000/NfeStatusServico2");
}

TEST(ResolverEndereco, ANameWithoutAddressIsAClearError) {
    // The message must quote the name ("XX") and state "ambiente 2" and "versão 4.00", so a
    // misconfiguration can be located from the error text alone.
    try {
        (void)ResolverEndereco("XX", 2, S::kAutorizacao, "4.00", "");
        FAIL() << "sem exceção";
    } catch (const Exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("\"XX\""), std::string::npos) << m;
        EXPECT_NE(m.find("ambiente 2"), std::string::npos) << m;
        EXPECT_NE(m.find("versão 4.00"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace zel
