#include "fiscal/dao/fill_destinatario.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// The consumer of a stored XML, read as a stream: what each form of dest
// gives, and nothing for a text that cannot be read up to it.
TEST(LerDestinatarioXml, EachFormOfTheStoredDest) {
    struct Caso {
        const char* nome;
        std::string xml;
        bool legivel, presente;
        const char *nomeDest, *cnpj, *cpf, *estrangeiro;
    };
    const std::string ns = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>";
    const Caso casos[] = {
        {"cpf", ns + "<dest><CPF>12345678909</CPF><xNome>Maria</xNome></dest></infNFe></NFe>",
         true, true, "Maria", "", "12345678909", ""},
        {"nfeProc com CNPJ e brancos",
         "<nfeProc>" + ns +
             "<emit><CNPJ>9</CNPJ><xNome>Loja</xNome></emit><dest><CNPJ> 11222333000181 "
             "</CNPJ><xNome><![CDATA[Clínica & Cia]]></xNome></dest></infNFe></NFe></nfeProc>",
         true, true, "Clínica & Cia", "11222333000181", "", ""},
        {"prefixo e estrangeiro",
         "<n:NFe xmlns:n=\"x\"><n:infNFe><n:dest><n:idEstrangeiro>P1</n:idEstrangeiro>"
         "</n:dest></n:infNFe></n:NFe>",
         true, true, "", "", "", "P1"},
        {"endereço não é o nome",
         ns + "<dest><CPF>1</CPF><CPF>2</CPF><enderDest><xNome>Rua</xNome></enderDest></dest>"
              "</infNFe></NFe>",
         true, true, "", "", "1", ""},
        {"sem dest", ns + "<ide/><det nItem=\"1\"/></infNFe></NFe>", true, false, "", "", "", ""},
        {"dest vazio", ns + "<dest/></infNFe></NFe>", true, true, "", "", "", ""},
        // The items end the reading: what comes after them is never read.
        {"itens antes", ns + "<det nItem=\"1\"/><dest><CPF>1</CPF></dest></infNFe></NFe>", true, false, "",
         "", "", ""},
        {"mal formado", ns + "<dest><CPF>1</dest>", false, false, "", "", "", ""},
        {"cortado", ns + "<dest><CPF>1", false, false, "", "", "", ""},
        {"vazio", "", false, false, "", "", "", ""},
        {"não é XML", "texto", false, false, "", "", "", ""},
        {"DOCTYPE", "<!DOCTYPE NFe [<!ENTITY a \"1\">]><NFe><dest><CPF>&a;</CPF></dest></NFe>",
         false, false, "", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto d = LerDestinatarioXml(c.xml);
        ASSERT_EQ(d.has_value(), c.legivel);
        if (!d) continue;
        EXPECT_EQ(d->Presente, c.presente);
        EXPECT_EQ(d->Nome, c.nomeDest);
        EXPECT_EQ(d->Cnpj, c.cnpj);
        EXPECT_EQ(d->Cpf, c.cpf);
        EXPECT_EQ(d->IdEstrangeiro, c.estrangeiro);
    }
}

// The text is read in pieces: dest found the same wherever a piece ends
// (inside a tag, a name, a character of two bytes), and a text cut or
// malformed far past the first piece is still refused.
TEST(LerDestinatarioXml, TheSameWhereverThePiecesEnd) {
    const std::string dest =
        "<dest><CPF>12345678909</CPF><xNome>Jo\xC3\xA3o da Silva</xNome></dest>";
    for (std::size_t enchimento = 1950; enchimento < 2100; enchimento += 7) {
        const std::string inicio = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>"
                                   "<emit><xNome>" +
                                   std::string(enchimento, 'x') + "</xNome></emit>";
        SCOPED_TRACE(enchimento);
        const auto d = LerDestinatarioXml(inicio + dest + "<det nItem=\"1\"/></infNFe></NFe>");
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->Cpf, "12345678909");
        EXPECT_EQ(d->Nome, "Jo\xC3\xA3o da Silva");
        EXPECT_FALSE(LerDestinatarioXml(inicio + "<dest><CPF>1</dest>").has_value());
        EXPECT_FALSE(LerDestinatarioXml(inicio + "<dest><CPF>1").has_value());
        const auto semDest = LerDestinatarioXml(inicio + "</infNFe></NFe>");
        ASSERT_TRUE(semDest.has_value());
        EXPECT_FALSE(semDest->Presente);
    }
}

}  // namespace
}  // namespace zel
