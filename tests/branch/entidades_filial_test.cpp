#include <gtest/gtest.h>

#include "branch/caixa.h"
#include "branch/config_emissao_digital_componente.h"
#include "branch/filial.h"
#include "branch/filial_cert.h"
#include "branch/filial_config_nfe.h"
#include "branch/filial_nfce.h"
#include "branch/registrar_filial.h"
#include "registers/cfop.h"
#include "registers/cidade_ibge.h"
#include "registers/nfe_util_uf_ws.h"
#include "registers/operacao_fiscal.h"
#include "registers/serie.h"

namespace zel {
namespace {

class EntidadesFilialTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegistrarEntidadesFilial(); }
};

// Every entity is created by its name and survives its own XML form with
// texts that XML must escape.
TEST_F(EntidadesFilialTest, EveryEntityRoundTripsItsXmlForm) {
    for (const char* nome : {"Filial", "Empresa", "FilialNFCe", "FilialCert", "Caixa", "SAT",
                             "ConfigEmissaoDigitalNFCe", "ConfigEmissaoDigitalComponente",
                             "FilialConfigNFe", "CFOP", "CidadeIBGE", "DistritoIBGE", "NFeUtilUFWS",
                             "OperacaoFiscal", "OperacaoFiscalDet", "Serie"}) {
        auto e = TFactory::CreateEntity(nome);
        ASSERT_TRUE(e) << nome;
        auto copia = e->Clone();
        EXPECT_EQ(copia->ToXML(), e->ToXML()) << nome;
    }
    auto filial = Cast<IFilial>(TFactory::CreateEntity("Filial"));
    filial->SetNome("Farmácia São João <Centro> & Cia");
    filial->SetRegimeTrib(TRegimeTrib::rtLucroPresumido);
    auto cidade = Cast<ICidadeIBGE>(TFactory::CreateEntity("CidadeIBGE"));
    cidade->SetNomeCidade("Paranaguá");
    cidade->SetUf("PR");
    filial->SetCidadeIBGE(cidade);
    auto lida = Cast<IFilial>(TFactory::CreateEntity("Filial"));
    lida->FromXML(filial->ToXML());
    EXPECT_EQ(lida->GetNome(), "Farmácia São João <Centro> & Cia");
    EXPECT_EQ(lida->GetRegimeTrib(), TRegimeTrib::rtLucroPresumido);
    ASSERT_TRUE(lida->GetCidadeIBGE());
    EXPECT_EQ(lida->GetCidadeIBGE()->GetNomeCidade(), "Paranaguá");
    EXPECT_EQ(lida->GetUf(), "PR");
}

// Passwords never appear in the XML form; a clone keeps them.
TEST_F(EntidadesFilialTest, SecretsAreMaskedInTheXmlFormAndKeptByClone) {
    auto cert = Cast<IFilialCert>(TFactory::CreateEntity("FilialCert"));
    cert->SetCertPw("A1B2C3D4E5");
    auto nfce = Cast<IFilialNFCe>(TFactory::CreateEntity("FilialNFCe"));
    nfce->SetSenhaContingencia("segredo-contingencia");
    auto filial = Cast<IFilial>(TFactory::CreateEntity("Filial"));
    filial->SetSenhaEmailNfe("senha-do-email");
    struct Caso {
        std::shared_ptr<IBaseIntf> entidade;
        std::string segredo;
    };
    for (const Caso& c : {Caso{cert, "A1B2C3D4E5"}, Caso{nfce, "segredo-contingencia"},
                          Caso{filial, "senha-do-email"}}) {
        const std::string xml = c.entidade->ToXML();
        EXPECT_EQ(xml.find(c.segredo), std::string::npos) << xml;
        EXPECT_NE(xml.find("********"), std::string::npos) << xml;
        EXPECT_NE(c.entidade->Clone()->ToXML(), "");
    }
    EXPECT_EQ(Cast<IFilialCert>(cert->Clone())->GetCertPw(), "A1B2C3D4E5");
    EXPECT_EQ(Cast<IFilialNFCe>(nfce->Clone())->GetSenhaContingencia(), "segredo-contingencia");
    EXPECT_EQ(Cast<IFilial>(filial->Clone())->GetSenhaEmailNfe(), "senha-do-email");
    // Reading the masked form back leaves the held password alone.
    cert->FromXML(cert->ToXML());
    EXPECT_EQ(cert->GetCertPw(), "A1B2C3D4E5");
}

}  // namespace
}  // namespace zel
