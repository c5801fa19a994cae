// The whole text of three small documents, written out line by line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documentos_teste.h"
#include "nfce_xml/gera_nfe.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

// Every line, including the last, ends with CRLF, and an empty string becomes a bare CRLF. For
// example, {"a", ""} gives "a\r\n\r\n", so the expected text ends with "</NFe>\r\n".
std::string Juntar(const std::vector<std::string>& linhas) {
    std::string r;
    for (const auto& l : linhas) r += l + "\r\n";
    return r;
}

// Lines shared by both documents after the recipient groups.
std::vector<std::string> ItemDe(const std::string& qCom, const std::string& vUn,
                                const std::string& vProd, const std::string& qTrib,
                                const std::string& vBC, const std::string& vICMS,
                                const std::string& vPIS, const std::string& vCOFINS) {
    // One item plus the totals and transport. vProd also fills vNF, and the other totals are
    // written as 0.00. vBC is repeated in ICMS, PIS, COFINS and ICMSTot. For 2 × 4.99 = 9.98, the
    // rates give 18% → 1.7964 → 1.80, 1.65% → 0.16467 → 0.16, and 7.6% → 0.75848 → 0.76.
    return {"<det nItem=\"1\">",
            "<prod>",
            "<cProd>1001</cProd>",
            "<cEAN>7891234560012</cEAN>",
            "<xProd>Dipirona Sodica 500mg</xProd>",
            "<NCM>30049099</NCM>",
            "<CFOP>5102</CFOP>",
            "<uCom>UN</uCom>",
            "<qCom>" + qCom + "</qCom>",
            "<vUnCom>" + vUn + "</vUnCom>",
            "<vProd>" + vProd + "</vProd>",
            "<cEANTrib>7891234560012</cEANTrib>",
            "<uTrib>UN</uTrib>",
            "<qTrib>" + qTrib + "</qTrib>",
            "<vUnTrib>" + vUn + "</vUnTrib>",
            "<indTot>1</indTot>",
            "</prod>",
            "<imposto>",
            "<ICMS>",
            "<ICMS00>",
            "<orig>0</orig>",
            "<CST>00</CST>",
            "<modBC>3</modBC>",
            "<vBC>" + vBC + "</vBC>",
            "<pICMS>18.0000</pICMS>",
            "<vICMS>" + vICMS + "</vICMS>",
            "</ICMS00>",
            "</ICMS>",
            "<PIS>",
            "<PISAliq>",
            "<CST>01</CST>",
            "<vBC>" + vBC + "</vBC>",
            "<pPIS>1.6500</pPIS>",
            "<vPIS>" + vPIS + "</vPIS>",
            "</PISAliq>",
            "</PIS>",
            "<COFINS>",
            "<COFINSAliq>",
            "<CST>01</CST>",
            "<vBC>" + vBC + "</vBC>",
            "<pCOFINS>7.6000</pCOFINS>",
            "<vCOFINS>" + vCOFINS + "</vCOFINS>",
            "</COFINSAliq>",
            "</COFINS>",
            "</imposto>",
            "</det>",
            "",
            "<total>",
            "<ICMSTot>",
            "<vBC>" + vBC + "</vBC>",
            "<vICMS>" + vICMS + "</vICMS>",
            "<vICMSDeson>0.00</vICMSDeson>",
            "<vBCST>0.00</vBCST>",
            "<vST>0.00</vST>",
            "<vProd>" + vProd + "</vProd>",
            "<vFrete>0.00</vFrete>",
            "<vSeg>0.00</vSeg>",
            "<vDesc>0.00</vDesc>",
            "<vII>0.00</vII>",
            "<vIPI>0.00</vIPI>",
            "<vPIS>" + vPIS + "</vPIS>",
            "<vCOFINS>" + vCOFINS + "</vCOFINS>",
            "<vOutro>0.00</vOutro>",
            "<vNF>" + vProd + "</vNF>",
            "</ICMSTot>",
            "</total>",
            "",
            "<transp>",
            "<modFrete>9</modFrete>",
            "</transp>",
            ""};
}

// First half of ide, up to cDV. It is split from FimIde so the two NFC-e tests can use different
// tpAmb values. The model-55 test writes its whole ide out by hand.
std::vector<std::string> Ide(const std::string& cNF, const std::string& nNF) {
    return {"<ide>",
            "<cUF>35</cUF>",
            "<cNF>" + cNF + "</cNF>",
            "<natOp>Venda a consumidor final</natOp>",
            "<indPag>0</indPag>",
            "<mod>65</mod>",
            "<serie>1</serie>",
            "<nNF>" + nNF + "</nNF>",
            "<dhEmi>2026-12-01T10:15:30-03:00</dhEmi>",
            "<tpNF>1</tpNF>",
            "<idDest>1</idDest>",
            "<cMunFG>3550308</cMunFG>",
            "<tpImp>4</tpImp>",
            "<tpEmis>9</tpEmis>",
            "<cDV>0</cDV>"};
}

// The issuer block, the same in all three documents. The trailing empty string yields the blank
// line after </emit>.
std::vector<std::string> Emit() {
    return {"<emit>",
            "<CNPJ>12345678000195</CNPJ>",
            "<xNome>Drogaria Sao Joao e Filhos Ltda</xNome>",
            "<enderEmit>",
            "<xLgr>Rua das Flores</xLgr>",
            "<nro>100</nro>",
            "<xBairro>Centro</xBairro>",
            "<cMun>3550308</cMun>",
            "<xMun>Sao Paulo</xMun>",
            "<UF>SP</UF>",
            "<CEP>01001000</CEP>",
            "</enderEmit>",
            "<IE>111222333444</IE>",
            "<CRT>3</CRT>",
            "</emit>",
            ""};
}

// Second half of ide, from tpAmb, and closes </ide>. dhCont and xJust go together with the tpEmis
// 9 written by Ide.
std::vector<std::string> FimIde(const std::string& tpAmb) {
    return {"<tpAmb>" + tpAmb + "</tpAmb>",
            "<finNFe>1</finNFe>",
            "<indFinal>1</indFinal>",
            "<indPres>1</indPres>",
            "<procEmi>0</procEmi>",
            "<verProc>1.0.12</verProc>",
            "<dhCont>2026-12-01T10:10:00-03:00</dhCont>",
            "<xJust>SEM COMUNICACAO COM A SEFAZ</xJust>",
            "</ide>",
            ""};
}

// Appends b to the end of a, keeping the order, so the expected lines read top to bottom as in the
// document.
void Acrescentar(std::vector<std::string>& a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

// The generator is built without services, and SetUp hands it servicos_ before any test calls
// Gerar.
class TextoExatoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        servicos_->pastaDebug = pasta_.Caminho() / "nfe_debug";
        // The model-55 test changes dadosFixos on servicos_ after this call but before Gerar.
        gerador_.SetServicos(servicos_);
    }
    teste::PastaTemporaria pasta_;
    std::shared_ptr<teste::ServicosDeTeste> servicos_ = std::make_shared<teste::ServicosDeTeste>();
    TGeraNFe gerador_;
};

TEST_F(TextoExatoTest, APlainNfce) {
    // The header lines are identical in the three tests except for the Id. The empty string gives
    // the blank line after the opening infNFe tag.
    std::vector<std::string> l = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
        "<infNFe versao=\"3.10\" Id=\"NFe35261212345678000195650010000001239123456780\">", ""};
    Acrescentar(l, Ide("12345678", "123"));
    // tpAmb 2 here; the second test passes 1.
    Acrescentar(l, FimIde("2"));
    Acrescentar(l, Emit());
    l.push_back("");  // autXML of an NFC-e: empty group
    // qCom is written with four decimals ("2.0000") while qTrib is written plainly ("2").
    Acrescentar(l, ItemDe("2.0000", "4.9900", "9.98", "2", "9.98", "1.80", "0.16", "0.76"));
    // The single payment of 9.98 equals vNF.
    Acrescentar(l, {"<pag>", "<tPag>01</tPag>", "<vPag>9.98</vPag>", "</pag>", "",
                    "",  // no additional information
                    "</infNFe>", "</NFe>"});

    auto doc = teste::NfceSimples();
    ASSERT_TRUE(gerador_.Gerar(doc)) << ::testing::PrintToString(gerador_.GetErro());
    // Whole-string comparison, so one missing CRLF, blank line or space fails the test.
    EXPECT_EQ(gerador_.GetXML(), Juntar(l));
}

// Identified consumer by CPF, a delivery address, cash plus card payment, and additional
// information.
TEST_F(TextoExatoTest, AnIdentifiedConsumerWithDeliveryAndTwoPayments) {
    std::vector<std::string> l = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
        "<infNFe versao=\"3.10\" Id=\"NFe35261212345678000195650010000001249876543210\">", ""};
    Acrescentar(l, Ide("98765432", "124"));
    Acrescentar(l, FimIde("1"));
    Acrescentar(l, Emit());
    // Unlike the model-55 dest, a blank line follows </enderDest> before indIEDest.
    Acrescentar(l, {"<dest>",
                    "<CPF>12345678909</CPF>",
                    "<xNome>Jose da Silva</xNome>",
                    "<enderDest>",
                    "<xLgr>Av. Brasil</xLgr>",
                    "<nro>55</nro>",
                    "<xBairro>Jardim America</xBairro>",
                    "<cMun>3550308</cMun>",
                    "<xMun>Sao Paulo</xMun>",
                    "<UF>SP</UF>",
                    "<CEP>00000000</CEP>",
                    "</enderDest>",
                    "",
                    "<indIEDest>9</indIEDest>",
                    "</dest>",
                    "",
                    "<entrega>",
                    "<CPF>12345678909</CPF>",
                    "<xLgr>Av. Brasil</xLgr>",
                    "<nro>55</nro>",
                    "<xBairro>Jardim America</xBairro>",
                    "<cMun>3550308</cMun>",
                    "<xMun>Sao Paulo</xMun>",
                    "<UF>SP</UF>",
                    "</entrega>",
                    "",
                    ""});  // autXML
    // 10 × 5.00 = 50.00, giving ICMS 18% → 9.00, PIS 1.65% → 0.825 → 0.83 and COFINS 7.6% → 3.80.
    Acrescentar(l, ItemDe("10.0000", "5.0000", "50.00", "10", "50.00", "9.00", "0.83", "3.80"));
    // The two payments add up to the note's value: 30.00 + 20.00 = 50.00. Only the tPag 03 payment
    // carries a card group.
    Acrescentar(l, {"<pag>",
                    "<tPag>01</tPag>",
                    "<vPag>30.00</vPag>",
                    "</pag>",
                    "<pag>",
                    "<tPag>03</tPag>",
                    "<vPag>20.00</vPag>",
                    "<card>",
                    "<tpIntegra>2</tpIntegra>",
                    "<CNPJ>11222333000181</CNPJ>",
                    "<cAut>123456</cAut>",
                    "</card>",
                    "</pag>",
                    "",
                    "<infAdic>",
                    "<infCpl>Pedido 42 Entregar pela manha</infCpl>",
                    "</infAdic>",
                    "",
                    "</infNFe>",
                    "</NFe>"});

    auto doc = teste::NfceConsumidorEntrega();
    ASSERT_TRUE(gerador_.Gerar(doc)) << ::testing::PrintToString(gerador_.GetErro());
    EXPECT_EQ(gerador_.GetXML(), Juntar(l));
}

// A model-55 sale to a company in another state, referring to an NF-e by
// key, a paper note and a fiscal-printer coupon, with one instalment.
TEST_F(TextoExatoTest, AModel55SaleWithReferencedNotes) {
    // Written out in full because its ide differs from the NFC-e helpers: it has dhSaiEnt, tpImp
    // 1, tpEmis 1, cDV 9, indPag 1 and indPres 9, no dhCont or xJust, and three NFref groups.
    std::vector<std::string> l = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
        "<infNFe versao=\"3.10\" Id=\"NFe35261212345678000195550010000004561123456789\">",
        "",
        "<ide>",
        "<cUF>35</cUF>",
        "<cNF>12345678</cNF>",
        "<natOp>Venda</natOp>",
        "<indPag>1</indPag>",
        "<mod>55</mod>",
        "<serie>1</serie>",
        "<nNF>456</nNF>",
        "<dhEmi>2026-12-01T10:15:30-03:00</dhEmi>",
        "<dhSaiEnt>2026-12-02T00:00:00-03:00</dhSaiEnt>",
        "<tpNF>1</tpNF>",
        "<idDest>2</idDest>",
        "<cMunFG>3550308</cMunFG>",
        "<tpImp>1</tpImp>",
        "<tpEmis>1</tpEmis>",
        "<cDV>9</cDV>",
        "<tpAmb>2</tpAmb>",
        "<finNFe>1</finNFe>",
        "<indFinal>1</indFinal>",
        "<indPres>9</indPres>",
        "<procEmi>0</procEmi>",
        "<verProc>1.0.12</verProc>",
        "<NFref>",
        "<refNFe>35261111222333000181550010000045671876543215</refNFe>",
        "</NFref>",
        "<NFref>",
        "<refNF>",
        "<cUF>41</cUF>",
        "<AAMM>1603</AAMM>",
        "<CNPJ>11222333000181</CNPJ>",
        "<mod>01</mod>",
        "<serie>2</serie>",
        "<nNF>4567</nNF>",
        "</refNF>",
        "</NFref>",
        "<NFref>",
        "<refECF>",
        "<mod>2D</mod>",
        "<nECF>003</nECF>",
        "<nCOO>004512</nCOO>",
        "</refECF>",
        "</NFref>",
        "",  // the references are a piece of their own
        "</ide>",
        ""};
    Acrescentar(l, Emit());
    Acrescentar(l, {"<dest>",
                    "<CNPJ>11222333000181</CNPJ>",
                    "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>",
                    "<enderDest>",
                    "<xLgr>Rua XV de Novembro</xLgr>",
                    "<nro>700</nro>",
                    "<xBairro>Centro</xBairro>",
                    "<cMun>4106902</cMun>",
                    "<xMun>Curitiba</xMun>",
                    "<UF>PR</UF>",
                    "<CEP>80020310</CEP>",
                    "</enderDest>",
                    "<indIEDest>2</indIEDest>",
                    "</dest>",
                    "",
                    "<autXML>",
                    "<CNPJ>12345678000195</CNPJ>",
                    "</autXML>",
                    ""});
    // Same item and values as the plain NFC-e. Only lines exactly equal to "<CFOP>5102</CFOP>" are
    // changed to 6102.
    auto item = ItemDe("2.0000", "4.9900", "9.98", "2", "9.98", "1.80", "0.16", "0.76");
    for (auto& linha : item)
        if (linha == "<CFOP>5102</CFOP>") linha = "<CFOP>6102</CFOP>";
    Acrescentar(l, item);
    // One instalment of 9.98, equal to vNF.
    Acrescentar(l, {"<cobr>", "<dup>", "<nDup>456001</nDup>", "<dVenc>2027-01-02</dVenc>",
                    "<vDup>9.98</vDup>", "</dup>", "</cobr>", "",
                    "",  // no additional information (and no payment group on model 55)
                    "</infNFe>", "</NFe>"});

    // Set before Gerar, so the generator sees the model-55 fixed data when it writes this
    // document.
    servicos_->dadosFixos = teste::DadosModelo55();
    auto doc = teste::VendaModelo55ComReferencias();
    ASSERT_TRUE(gerador_.Gerar(doc)) << ::testing::PrintToString(gerador_.GetErro());
    EXPECT_EQ(gerador_.GetXML(), Juntar(l));
}

}  // namespace
}  // namespace zel
