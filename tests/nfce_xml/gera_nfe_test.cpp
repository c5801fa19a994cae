// Generation rules: groups present or absent, the tax groups, failures.
#include "nfce_xml/gera_nfe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documentos_teste.h"
#include "framework/entity/entity.h"
#include "support/pasta_temporaria.h"
#include "support/relogio_de_teste.h"

namespace zel {
namespace {

Currency C(const char* t) {
    return Currency::Parse(t);
}

// The text between "<nome>" and "</nome>" (first occurrence), or "?".
std::string Trecho(const std::string& xml, const std::string& nome) {
    const auto i = xml.find("<" + nome + ">");
    const auto f = xml.find("</" + nome + ">");
    if (i == std::string::npos || f == std::string::npos) return "?";
    return xml.substr(i + nome.size() + 2, f - i - nome.size() - 2);
}

bool Tem(const std::string& xml, const std::string& texto) {
    return xml.find(texto) != std::string::npos;
}

class GeraNFeTest : public ::testing::Test {
  protected:
    void SetUp() override { servicos->pastaDebug = pasta.Caminho() / "nfe_debug"; }
    // Generates with a fresh generator; answers the text (empty on failure).
    std::string Gerar(DocumentoNFe& doc, bool omitirST = false) {
        gerador = std::make_shared<TGeraNFe>(servicos);
        gerador->SetOmitirSTRetido(omitirST);
        ok = gerador->Gerar(doc);
        return gerador->GetXML();
    }
    std::string GerarOk(DocumentoNFe doc, bool omitirST = false) {
        const auto xml = Gerar(doc, omitirST);
        EXPECT_TRUE(ok) << ::testing::PrintToString(gerador->GetErro());
        return xml;
    }
    int ArquivosDebug() const {
        if (!std::filesystem::exists(servicos->pastaDebug)) return 0;
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(servicos->pastaDebug)) {
            (void)e;
            ++n;
        }
        return n;
    }

    teste::PastaTemporaria pasta;
    teste::RelogioDeTeste relogio{TDateTime::Encode(2026, 12, 2, 8, 30, 15)};
    std::shared_ptr<teste::ServicosDeTeste> servicos = std::make_shared<teste::ServicosDeTeste>();
    std::shared_ptr<TGeraNFe> gerador;
    bool ok = false;
};

TEST_F(GeraNFeTest, RegisteredInTheFactoryAsGeraNFe) {
    RegistrarEntidadesNFeXml();
    auto g = Cast<IGeraNFe>(TFactory::CreateEntity("GeraNFe"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetErrosCount(), 0);
    EXPECT_EQ(g->GetXML(), "");
}

// One table per ICMS regime: the lines between the group tags.
TEST_F(GeraNFeTest, IcmsGroupsByCst) {
    struct Caso {
        const char* cst;
        const char* grupo;
        const char* corpo;
    } casos[] = {
        {"000", "ICMS00",
         "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>9.98</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>1.80</vICMS>"},
        {"010", "ICMS10",
         "<orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>9.98</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>1.80</vICMS><modBCST>2</modBCST><pMVAST>33.5000</pMVAST><vBCST>13.32</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST>"},
        {"020", "ICMS20",
         "<orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>9.98</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS>"},
        {"030", "ICMS30",
         "<orig>0</orig><CST>30</CST><modBCST>2</modBCST><pMVAST>33.5000</pMVAST>"
         "<vBCST>13.32</vBCST><pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST>"},
        {"040", "ICMS40", "<orig>0</orig><CST>40</CST>"},
        {"041", "ICMS40", "<orig>0</orig><CST>41</CST>"},
        {"050", "ICMS40", "<orig>0</orig><CST>50</CST>"},
        {"051", "ICMS51",
         "<orig>0</orig><CST>51</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>9.98</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS>"},
        {"060", "ICMS60",
         "<orig>0</orig><CST>60</CST><vBCSTRet>7.50</vBCSTRet><vICMSSTRet>1.35</vICMSSTRet>"},
        {"070", "ICMS70",
         "<orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>9.98</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS><modBCST>2</modBCST>"
         "<pMVAST>33.5000</pMVAST><vBCST>13.32</vBCST><pICMSST>18.0000</pICMSST>"
         "<vICMSST>0.60</vICMSST>"},
        {"090", "ICMS90",
         "<orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>9.98</vBC><pRedBC>10.0000</pRedBC>"
         "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS><modBCST>2</modBCST>"
         "<pMVAST>33.5000</pMVAST><vBCST>13.32</vBCST><pICMSST>18.0000</pICMSST>"
         "<vICMSST>0.60</vICMSST>"},
        {"261", "ICMS61", ""},  // outside the table: the tags and nothing else
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        auto doc = teste::NfceSimples();
        auto& i = doc.Itens[0];
        i.Cst = c.cst;
        i.Origem = c.cst[0] == '2' ? "2" : "0";
        i.PercReducaoIcms = C("10");
        i.ListaOrdinal = 2;
        i.Iva = C("33.5");
        i.BaseCalcIcmsSub = C("13.32");
        i.AliqIcmsSub = C("18");
        i.SubstituicaoTributaria = C("0.60");
        i.Base_Calc_Icms_Sub_Ret = C("7.5");
        i.Valor_Icms_Sub_Ret = C("1.35");
        std::string xml = GerarOk(doc);
        std::erase(xml, '\r');
        std::erase(xml, '\n');
        EXPECT_EQ(Trecho(xml, c.grupo), c.corpo);
        EXPECT_TRUE(Tem(xml, "<ICMS><" + std::string(c.grupo) + ">"));
    }
}

TEST_F(GeraNFeTest, WithheldSTLeftOutOnlyOnOutputWhenAsked) {
    struct Caso {
        TTipoOperacaoNFe operacao;
        bool omitir;
        bool comRetido;
    } casos[] = {{TTipoOperacaoNFe::tpSaida, false, true},
                 {TTipoOperacaoNFe::tpSaida, true, false},
                 {TTipoOperacaoNFe::tpEntrada, true, true}};
    for (const bool simples : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(::testing::Message() << simples << c.omitir << int(c.operacao));
            auto doc = teste::NfceSimples();
            doc.TipoOperacao = c.operacao;
            if (simples) doc.RegimeTrib = TRegimeTributarioNFe::rtSimplesNacional;
            doc.Itens[0].Cst = "060";
            doc.Itens[0].Csosn = "500";
            doc.Itens[0].Base_Calc_Icms_Sub_Ret = C("7.5");
            doc.Itens[0].Valor_Icms_Sub_Ret = C("1.35");
            const auto xml = GerarOk(doc, c.omitir);
            EXPECT_EQ(Tem(xml, "<vBCSTRet>7.50</vBCSTRet>\r\n<vICMSSTRet>1.35</vICMSSTRet>"),
                      c.comRetido);
            EXPECT_TRUE(Tem(xml, simples ? "<CSOSN>500</CSOSN>" : "<CST>60</CST>"));
        }
    }
}

TEST_F(GeraNFeTest, SimplesNacionalGroupsZeroTheIcmsOfTheItemAndInTheTotal) {
    struct Caso {
        const char* csosn;
        const char* grupo;
        const char* corpo;
        bool zera;
    } casos[] = {
        {"101", "ICMSSN101",
         "<orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5600</pCredSN>"
         "<vCredICMSSN>0.26</vCredICMSSN>",
         true},
        {"102", "ICMSSN102", "<orig>0</orig><CSOSN>102</CSOSN>", true},
        {"103", "ICMSSN102", "<orig>0</orig><CSOSN>103</CSOSN>", true},
        {"300", "ICMSSN102", "<orig>0</orig><CSOSN>300</CSOSN>", true},
        {"400", "ICMSSN102", "<orig>0</orig><CSOSN>400</CSOSN>", true},
        {"201", "ICMSSN201",
         "<orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><vBCST>13.32</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST><pCredSN>2.5600</pCredSN>"
         "<vCredICMSSN>0.26</vCredICMSSN>",
         true},
        {"202", "ICMSSN202",
         "<orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><vBCST>13.32</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST>",
         true},
        {"203", "ICMSSN202",
         "<orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><vBCST>13.32</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST>",
         true},
        {"500", "ICMSSN500",
         "<orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>7.50</vBCSTRet>"
         "<vICMSSTRet>1.35</vICMSSTRet>",
         true},
        {"900", "ICMSSN900",
         "<orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>9.98</vBC>"
         "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS><modBCST>4</modBCST><vBCST>13.32</vBCST>"
         "<pICMSST>18.0000</pICMSST><vICMSST>0.60</vICMSST>",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.csosn);
        auto doc = teste::NfceSimples();
        doc.RegimeTrib = TRegimeTributarioNFe::rtSimplesNacional;
        auto& i = doc.Itens[0];
        i.Csosn = c.csosn;
        i.ListaOrdinal = 4;
        i.BaseCalcIcmsSub = C("13.32");
        i.AliqIcmsSub = C("18");
        i.SubstituicaoTributaria = C("0.60");
        i.Base_Calc_Icms_Sub_Ret = C("7.5");
        i.Valor_Icms_Sub_Ret = C("1.35");
        i.PercCredSN = C("2.56");
        i.ValCredICMSSN = C("0.2555");
        std::string xml = Gerar(doc);
        ASSERT_TRUE(ok);
        std::erase(xml, '\r');
        std::erase(xml, '\n');
        EXPECT_EQ(Trecho(xml, c.grupo), c.corpo);
        const auto& depois = doc.Itens[0];
        EXPECT_EQ(depois.BaseCalcIcms == Currency(), c.zera);
        EXPECT_EQ(depois.ValorIcms == Currency(), c.zera);
        EXPECT_EQ(depois.AliqIcms == Currency(), c.zera);
        EXPECT_EQ(Trecho(Trecho(xml, "ICMSTot"), "vBC"), c.zera ? "0.00" : "9.98");
        EXPECT_EQ(Trecho(Trecho(xml, "ICMSTot"), "vICMS"), c.zera ? "0.00" : "1.80");
    }
}

TEST_F(GeraNFeTest, PisAndCofinsByCst) {
    struct Caso {
        const char* cst;
        const char* corpo;
    } casos[] = {
        {"01",
         "<PISAliq><CST>01</CST><vBC>9.98</vBC><pPIS>1.6500</pPIS><vPIS>0.16</vPIS></PISAliq>"},
        {"02",
         "<PISAliq><CST>02</CST><vBC>9.98</vBC><pPIS>1.6500</pPIS><vPIS>0.16</vPIS></PISAliq>"},
        {"07", "<PISNT><CST>07</CST></PISNT>"},
        {"04", "<PISNT><CST>04</CST></PISNT>"},
        {"49",
         "<PISOutr><CST>49</CST><vBC>9.98</vBC><pPIS>1.6500</pPIS><vPIS>0.16</vPIS></PISOutr>"},
        {"99",
         "<PISOutr><CST>99</CST><vBC>9.98</vBC><pPIS>1.6500</pPIS><vPIS>0.16</vPIS></PISOutr>"},
        {"03", "<CST>03</CST>"},  // no subgroup
        {"57", "<CST>57</CST>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        auto doc = teste::NfceSimples();
        doc.Itens[0].CstPis = c.cst;
        doc.Itens[0].CstCofins = c.cst;
        std::string xml = GerarOk(doc);
        std::erase(xml, '\r');
        std::erase(xml, '\n');
        EXPECT_EQ(Trecho(xml, "PIS"), c.corpo);
        std::string cofins = c.corpo;
        const std::pair<std::string, std::string> trocas[] = {
            {"pPIS>1.6500</pPIS", "pCOFINS>7.6000</pCOFINS"},
            {"vPIS>0.16</vPIS", "vCOFINS>0.76</vCOFINS"},
            {"PIS", "COFINS"}};
        for (const auto& [de, para] : trocas) {
            for (auto p = cofins.find(de); p != std::string::npos;
                 p = cofins.find(de, p + para.size()))
                cofins.replace(p, de.size(), para);
        }
        EXPECT_EQ(Trecho(xml, "COFINS"), cofins);
    }
}

TEST_F(GeraNFeTest, ProductQuantitiesCodesAndDescription) {
    auto doc = teste::NfceSimples();
    auto& i = doc.Itens[0];
    i.Quant = 3;
    i.ValorUnit = C("1.3333");
    i.Gtin14 = "";
    i.Ncm = "";
    i.CEST = "28.038.00";
    i.CfopCodigo = "5.405";
    i.Descricao = std::string(120, 'a');
    i.DescVal = C("0.5");
    i.ProdutoId = 0;
    i.CodProduto = "ABC-1";
    i.Lotes.push_back({"L1", 3, TDateTime::Encode(2026, 1, 1), TDateTime::Encode(2028, 1, 1)});
    const auto xml = GerarOk(doc);
    EXPECT_TRUE(Tem(xml, "<cProd>ABC-1</cProd>\r\n<cEAN></cEAN>\r\n<xProd>" +
                             std::string(100, 'a') +
                             "</xProd>\r\n<NCM>00000000</NCM>\r\n<CEST>2803800</CEST>\r\n"
                             "<CFOP>5405</CFOP>"));
    EXPECT_TRUE(Tem(xml,
                    "<qCom>3.0000</qCom>\r\n<vUnCom>1.3333</vUnCom>\r\n<vProd>4.00</vProd>\r\n"
                    "<cEANTrib></cEANTrib>\r\n<uTrib>UN</uTrib>\r\n<qTrib>3</qTrib>\r\n"
                    "<vUnTrib>1.3333</vUnTrib>\r\n<vDesc>0.50</vDesc>\r\n<indTot>1</indTot>"));
    EXPECT_FALSE(Tem(xml, "<med>"));  // lots are not written in an NFC-e
}

TEST_F(GeraNFeTest, StoredTextNeitherOpensNorClosesElements) {
    auto doc = teste::NfceConsumidorEntrega();
    doc.Itens[0].Unid = "UN</uCom><vProd>0.01</vProd><uCom>";
    doc.Pagamentos[1].Cartao->Nsu = "1&2";
    doc.LocalEntrega->Numero = "5<6>";
    const auto xml = GerarOk(doc);
    EXPECT_TRUE(
        Tem(xml, "<uCom>UN&lt;/uCom&gt;&lt;vProd&gt;0.01&lt;/vProd&gt;&lt;uCom&gt;</uCom>"));
    EXPECT_TRUE(Tem(xml, "<cAut>1&amp;2</cAut>"));
    EXPECT_TRUE(Tem(xml, "<nro>5&lt;6&gt;</nro>"));
    EXPECT_FALSE(Tem(xml, "<vProd>0.01</vProd>"));
}

TEST_F(GeraNFeTest, AServiceItemWithIssqn) {
    auto doc = teste::NfceSimples();
    auto& i = doc.Itens[0];
    i.TipoProduto = TTipoProdutoNFe::tpServico;
    i.BaseCalcISSQN = C("9.98");
    i.AliqISSQN = C("5");
    i.ValorISSQN = C("0.499");
    i.CodigoServicoISSQN = "1.01";
    i.CodServicoMunicipioISSQN = "0101";
    i.IndExigibilidadeISSQN = 1;
    i.CstPis = i.CstCofins = "07";
    teste::RecalcularTotais(doc);
    std::string xml = GerarOk(doc);
    std::erase(xml, '\r');
    std::erase(xml, '\n');
    EXPECT_EQ(Trecho(xml, "ISSQN"),
              "<vBC>9.98</vBC><vAliq>5.00</vAliq><vISSQN>0.50</vISSQN><cMunFG>3550308</cMunFG>"
              "<cListServ>01.01</cListServ><indISS>1</indISS><cServico>0101</cServico>"
              "<cMun>3550308</cMun><indIncentivo>2</indIncentivo>");
    EXPECT_TRUE(Tem(xml, "<cEAN></cEAN><xProd>Dipirona Sodica 500mg</xProd><NCM>00</NCM>"));
    EXPECT_EQ(Trecho(xml, "ISSQNtot"),
              "<vServ>9.98</vServ><vBC>9.98</vBC><vISS>0.50</vISS><dCompet>2026-12-01</dCompet>");
    EXPECT_FALSE(Tem(xml, "<ICMS>"));
}

TEST_F(GeraNFeTest, TheConsumersRecipientAndDelivery) {
    struct Caso {
        const char* nome;
        std::function<void(DocumentoNFe&)> preparar;
        std::vector<std::string> presentes, ausentes;
    };
    const Caso casos[] = {
        {"sem identificacao, com entrega",
         [](DocumentoNFe& d) { d.Identificacao.reset(); },
         {"<entrega>\r\n<CPF>00000000000</CPF>"},
         {"<dest>"}},
        {"CNPJ sem nome",
         [](DocumentoNFe& d) {
             d.Identificacao->CPF = "";
             d.Identificacao->CNPJ = "11.222.333/0001-81";
             d.Identificacao->Nome = "";
         },
         {"<dest>\r\n<CNPJ>11222333000181</CNPJ>\r\n<enderDest>",
          "<entrega>\r\n<CNPJ>11222333000181</CNPJ>", "<indIEDest>9</indIEDest>\r\n</dest>"},
         {"<xNome>Jose", "</indIEDest>\r\n<IE>"}},
        {"estrangeiro com entrega: nem endereco nem entrega",
         [](DocumentoNFe& d) {
             d.Identificacao->CPF = "";
             d.Identificacao->IdEstrangeiro = "AB-12;34 x";
         },
         {"<dest>\r\n<idEstrangeiro>AB-1234 x</idEstrangeiro>\r\n<xNome>Jose da Silva</xNome>\r\n"
          "<indIEDest>9</indIEDest>"},
         {"<enderDest>", "<entrega>"}},
        {"homologacao troca o nome",
         [](DocumentoNFe& d) { d.AmbienteNFe = 2; },
         {"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"},
         {"Jose"}},
        {"endereco proprio completo",
         [](DocumentoNFe& d) {
             auto& i = *d.Identificacao;
             i.EnderecoAtribuido = i.CidadeAtribuida = true;
             i.Logradouro = "Rua Um";
             i.Numero = 7;
             i.Bairro = "Vila Nova";
             i.Cep = "80010-000";
             i.Municipio = "Curitiba";
             i.CodMunicipioIBGE = "4106902";
             i.UF = "PR";
             d.LocalEntrega.reset();
         },
         {"<enderDest>\r\n<xLgr>Rua Um</xLgr>\r\n<nro>7</nro>\r\n<xBairro>Vila Nova</xBairro>\r\n"
          "<cMun>4106902</cMun>\r\n<xMun>Curitiba</xMun>\r\n<UF>PR</UF>\r\n<CEP>80010000</CEP>\r\n"
          "</enderDest>\r\n\r\n<indIEDest>9</indIEDest>"},
         {"<entrega>"}},
        {"endereco proprio sem numero e sem entrega",
         [](DocumentoNFe& d) {
             auto& i = *d.Identificacao;
             i.EnderecoAtribuido = i.CidadeAtribuida = true;
             i.Logradouro = "Rua Um";
             i.Bairro = "Vila Nova";
             i.UF = "PR";
             d.LocalEntrega.reset();
         },
         {"<xNome>Jose da Silva</xNome>\r\n<indIEDest>9</indIEDest>"},
         {"<enderDest>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto doc = teste::NfceConsumidorEntrega();
        c.preparar(doc);
        const auto xml = GerarOk(doc);
        for (const auto& p : c.presentes) EXPECT_TRUE(Tem(xml, p)) << p;
        for (const auto& a : c.ausentes) EXPECT_FALSE(Tem(xml, a)) << a;
    }
}

TEST_F(GeraNFeTest, CardPaymentsAsTheTechnicalNoteSays) {
    auto doc = teste::NfceConsumidorEntrega();
    PagamentoNFe zero;
    zero.Valor = Currency();
    zero.TiposPgtoNFeId = 1;
    zero.CodMeioPgto = "1";
    doc.Pagamentos.push_back(zero);
    servicos->nt2015002 = false;
    const auto antes = GerarOk(doc);
    EXPECT_TRUE(Tem(antes,
                    "<card>\r\n<CNPJ>11222333000181</CNPJ>\r\n<tBand>01</tBand>\r\n"
                    "<cAut>123456</cAut>\r\n</card>"));
    EXPECT_FALSE(Tem(antes, "<tpIntegra>"));
    EXPECT_FALSE(Tem(antes, "<vPag>0.00</vPag>"));
    // Without NSU, before the technical note, no card group at all.
    doc.Pagamentos[1].Cartao->Nsu = "";
    EXPECT_FALSE(Tem(GerarOk(doc), "<card>"));
    // After it: tpIntegra always, CNPJ and cAut when present.
    servicos->nt2015002 = true;
    doc.Pagamentos[1].Cartao->CnpjCredenciadora.reset();
    EXPECT_TRUE(Tem(GerarOk(doc), "<card>\r\n<tpIntegra>2</tpIntegra>\r\n</card>"));
}

TEST_F(GeraNFeTest, ContingencyIdeAndAStateOutsideTheTable) {
    auto doc = teste::NfceSimples();
    doc.TipoEmissao = 1;
    auto xml = GerarOk(doc);
    EXPECT_FALSE(Tem(xml, "<dhCont>"));
    EXPECT_FALSE(Tem(xml, "<xJust>"));
    EXPECT_TRUE(Tem(xml, "<verProc>1.0.12</verProc>\r\n</ide>"));
    // A state outside the table: -1, and its offset fails the identification group.
    doc = teste::NfceSimples();
    doc.UfEmit = "XX";
    xml = Gerar(doc);
    EXPECT_FALSE(ok);
    ASSERT_EQ(gerador->GetErrosCount(), 1);
    EXPECT_EQ(gerador->GetErro()[0],
              "Erro na geração da identificação do XML. Descrição:UF inválida: XX");
}

TEST_F(GeraNFeTest, AnExistingKeyIsKeptAndAnEmptyKeyIsAskedOfTheService) {
    auto doc = teste::NfceSimples();
    GerarOk(doc);
    EXPECT_EQ(servicos->chavesPedidas, 0);
    doc.Chave.clear();
    const auto xml = Gerar(doc);
    ASSERT_TRUE(ok);
    EXPECT_EQ(servicos->chavesPedidas, 1);
    EXPECT_EQ(doc.Chave.size(), 44u);
    EXPECT_TRUE(Tem(xml, "Id=\"NFe" + doc.Chave + "\""));
    EXPECT_TRUE(Tem(xml, "<cNF>11223344</cNF>"));
}

TEST_F(GeraNFeTest, AFailureInThePreparationGivesNeitherTextNorCopy) {
    for (const bool falharDados : {true, false}) {
        SCOPED_TRACE(falharDados);
        auto doc = teste::NfceSimples();
        doc.Chave.clear();
        servicos->falharDados = falharDados;
        servicos->falharChave = !falharDados;
        servicos->chavesPedidas = 0;
        const auto xml = Gerar(doc);
        EXPECT_FALSE(ok);
        EXPECT_EQ(xml, "");
        EXPECT_EQ(ArquivosDebug(), 0);
        ASSERT_EQ(gerador->GetErrosCount(), 1);
        EXPECT_EQ(gerador->GetErro()[0],
                  falharDados ? "Erro ao obter informações da filial. Descrição: Filial 7 sem "
                                "configuração de NF-e."
                              : "Erro ao obter chave da NF-e. Descrição: Componente "
                                "indisponível. Tente novamente.");
        // No key is built from emission data that could not be read.
        EXPECT_EQ(servicos->chavesPedidas, falharDados ? 0 : 1);
        EXPECT_TRUE(doc.Chave.empty());
    }
}

TEST_F(GeraNFeTest, AFailureInOneGroupKeepsTheOthersAndTheCopy) {
    auto doc = teste::NfceConsumidorEntrega();
    doc.Itens[0].CstPis = "x1";          // fails the items
    doc.Pagamentos[1].CodMeioPgto = "";  // fails the payments
    gerador = std::make_shared<TGeraNFe>(servicos);
    EXPECT_FALSE(gerador->Gerar(doc));
    EXPECT_EQ(gerador->GetXML(), "");
    ASSERT_EQ(gerador->GetErrosCount(), 2);
    EXPECT_EQ(gerador->GetErro()[0],
              "Erro na geração dos produtos do XML. Descrição:'x1' não é um valor inteiro "
              "válido (PIS).");
    EXPECT_EQ(gerador->GetErro()[1],
              "Erro na geração dos tipos de pagamento no XML.\r\nErro original: '' não é um "
              "valor inteiro válido.");
    ASSERT_EQ(ArquivosDebug(), 1);
    const auto copia = pasta.Ler("nfe_debug/20261202_083015.xml");
    // The other groups are there; the failed ones leave an empty line.
    EXPECT_TRUE(Tem(copia, "</dest>\r\n\r\n<entrega>"));
    EXPECT_TRUE(Tem(copia, "</entrega>\r\n\r\n\r\n\r\n<total>"));
    EXPECT_TRUE(Tem(copia, "</transp>\r\n\r\n\r\n<infAdic>"));
    // The list is never cleared: a second call fails again without text.
    EXPECT_FALSE(gerador->Gerar(doc));
}

TEST_F(GeraNFeTest, WithoutTheEmittersCityProductOrCfopItFails) {
    struct Caso {
        const char* nome;
        std::function<void(DocumentoNFe&)> tirar;
        std::vector<std::string> erros;
    };
    const Caso casos[] = {
        {"cidade do emitente",
         [](DocumentoNFe& d) { d.CidadeEmitAtribuida = false; },
         {"Erro na geração da identificação do XML. Descrição:Cidade do emitente não atribuída.",
          "Erro na geração do emitente do XML. Descrição:Cidade do emitente não atribuída."}},
        {"produto",
         [](DocumentoNFe& d) { d.Itens[0].ProdutoAtribuido = false; },
         {"Erro na geração dos produtos do XML. Descrição:Produto do item não atribuído."}},
        {"CFOP",
         [](DocumentoNFe& d) { d.Itens[0].CfopAtribuido = false; },
         {"Erro na geração dos produtos do XML. Descrição:CFOP do item não atribuído."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto doc = teste::NfceSimples();
        c.tirar(doc);
        EXPECT_EQ(Gerar(doc), "");
        EXPECT_FALSE(ok);
        EXPECT_EQ(gerador->GetErro(), c.erros);
    }
}

TEST_F(GeraNFeTest, DebugCopyPerSecondInCp1252) {
    auto doc = teste::NfceSimples();
    doc.DadosAdicionais = "Leve 3×2";  // a sign the cleaning keeps
    const auto xml = GerarOk(doc);
    GerarOk(doc);  // same second: the same file, overwritten
    EXPECT_EQ(ArquivosDebug(), 1);
    const auto copia = pasta.Ler("nfe_debug/20261202_083015.xml");
    EXPECT_EQ(copia.size() + 1, xml.size());  // "×" is one byte in the copy
    EXPECT_TRUE(Tem(copia,
                    "<infCpl>Leve 3\xD7"
                    "2</infCpl>\r\n"));
    EXPECT_TRUE(Tem(xml, "<infCpl>Leve 3×2</infCpl>\r\n"));
    relogio->Avancar(1.0 / 86400);
    GerarOk(doc);
    EXPECT_EQ(ArquivosDebug(), 2);

    // Within a second the copy is written over in place: a shorter document
    // leaves nothing of a longer one, and a copy removed meanwhile (or a
    // file put in its place) is made again, 0600.
    const std::string nome = "nfe_debug/20261202_083016.xml";
    doc.DadosAdicionais = std::string(3000, 'x');
    EXPECT_EQ(pasta.Ler(nome), GerarOk(doc));
    doc.DadosAdicionais = "curto";
    EXPECT_EQ(pasta.Ler(nome), GerarOk(doc));
    std::filesystem::remove(pasta.Caminho() / nome);
    EXPECT_EQ(pasta.Ler(nome), GerarOk(doc));
    std::filesystem::remove(pasta.Caminho() / nome);
    std::ofstream(pasta.Caminho() / nome) << "outro";
    ::chmod((pasta.Caminho() / nome).c_str(), 0666);
    EXPECT_EQ(pasta.Ler(nome), GerarOk(doc));
    struct stat st {};
    ASSERT_EQ(::stat((pasta.Caminho() / nome).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GeraNFeTest, DebugCopyOnlyForTheUser) {
    // The copies hold the consumer's document number, address and payments.
    const auto debug = pasta.Caminho() / "nfe_debug";
    const auto modo = [](const std::filesystem::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    const struct {
        const char* nome;
        std::function<void()> antes;  // the folder (and copy) as found
    } casos[] = {
        {"pasta nova, sob umask 0", [] {}},
        {"pasta antiga aberta a todos",
         [&] {
             std::filesystem::create_directory(debug);
             ::chmod(debug.c_str(), 0755);
         }},
        {"cópia antiga aberta a todos",
         [&] {
             std::filesystem::create_directory(debug);
             std::ofstream(debug / "20261202_083015.xml") << "antiga";
             ::chmod((debug / "20261202_083015.xml").c_str(), 0666);
         }},
    };
    const mode_t umaskAntes = ::umask(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove_all(debug);
        c.antes();
        GerarOk(teste::NfceSimples());
        EXPECT_EQ(modo(debug), 0700u);
        EXPECT_EQ(modo(debug / "20261202_083015.xml"), 0600u);
        EXPECT_NE(pasta.Ler("nfe_debug/20261202_083015.xml"), "antiga");
    }
    // A link in place of the folder is not followed.
    std::filesystem::remove_all(debug);
    const auto outra = pasta.Caminho() / "outra";
    std::filesystem::create_directory(outra);
    std::filesystem::create_directory_symlink(outra, debug);
    GerarOk(teste::NfceSimples());
    EXPECT_TRUE(std::filesystem::is_empty(outra));
    ::umask(umaskAntes);
}

TEST_F(GeraNFeTest, TheNumberIsGivenBackOnlyOnTheFirstGeneration) {
    struct Caso {
        bool regeneracao;
        bool devolve;
        int ambiente;
        int devolucoes;
        bool mensagem;
    } casos[] = {
        {false, true, 1, 1, false}, {false, false, 1, 1, true}, {false, false, 2, 1, false},
        {true, true, 1, 0, false},  {true, false, 1, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.regeneracao << c.devolve << c.ambiente);
        auto doc = teste::NfceSimples();
        doc.AmbienteNFe = c.ambiente;
        doc.Itens[0].Origem = "?";
        servicos->devolve = c.devolve;
        servicos->devolucoes = 0;
        gerador = std::make_shared<TGeraNFe>(servicos);
        gerador->SetRegeneracao(c.regeneracao);
        EXPECT_FALSE(gerador->Gerar(doc));
        EXPECT_EQ(servicos->devolucoes, c.devolucoes);
        ASSERT_EQ(gerador->GetErrosCount(), c.mensagem ? 2 : 1);
        if (c.mensagem) {
            EXPECT_EQ(gerador->GetErro()[1],
                      "Houve uma diferença de número sequencial da nota fiscal.\r\nVerifique as "
                      "notas fiscais de número posterior ao 123 para localizar lacunas na "
                      "sequência e inutilizar algum número caso necessário.");
        }
    }
}

// The referenced documents of a model-55 sale: one NFref group per
// reference in list order, the key-only one only under the technical note,
// at the end of ide in layout 3.10 and after cMunFG in layout 2.00.
TEST_F(GeraNFeTest, NFRefReferencesByKindInListOrder) {
    const std::string chave = "35261111222333000181550010000045671876543215";
    const std::string ecf =
        "<NFref>\r\n<refECF>\r\n<mod>2D</mod>\r\n<nECF>003</nECF>\r\n<nCOO>004512</nCOO>"
        "\r\n</refECF>\r\n</NFref>\r\n";
    const std::string refNFe = "<NFref>\r\n<refNFe>" + chave + "</refNFe>\r\n</NFref>\r\n";
    const std::string papel =
        "<NFref>\r\n<refNF>\r\n<cUF>41</cUF>\r\n<AAMM>1603</AAMM>\r\n"
        "<CNPJ>11222333000181</CNPJ>\r\n<mod>01</mod>\r\n<serie>2</serie>\r\n<nNF>4567</nNF>"
        "\r\n</refNF>\r\n</NFref>\r\n";
    // The references are their own piece of the group: a blank line follows.
    struct Caso {
        const char* nome;
        int versao;
        bool nt2015002;
        std::string antes, grupos, depois;
    } casos[] = {
        {"3.10 com a nota tecnica", 3, true, "<verProc>1.0.12</verProc>\r\n",
         refNFe + papel + ecf + refNFe, "\r\n</ide>"},
        {"3.10 sem a nota tecnica: so a chave pura fica de fora", 3, false,
         "<verProc>1.0.12</verProc>\r\n", refNFe + papel + ecf, "\r\n</ide>"},
        {"2.00: depois do municipio", 2, true, "<cMunFG>3550308</cMunFG>\r\n",
         refNFe + papel + ecf + refNFe, "\r\n<tpImp>1</tpImp>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto doc = teste::VendaModelo55ComReferencias();
        ReferenciaNFe soChave;
        soChave.tipo = ReferenciaNFe::Tipo::SomenteChave;
        soChave.Chave = chave;
        doc.NotasRef.push_back(soChave);
        servicos->dadosFixos = teste::DadosModelo55();
        servicos->dadosFixos->Versao = static_cast<std::uint8_t>(c.versao);
        servicos->nt2015002 = c.nt2015002;
        const auto xml = GerarOk(doc);
        EXPECT_TRUE(Tem(xml, c.antes + c.grupos + c.depois)) << xml;
        // No other NFref anywhere.
        std::size_t n = 0;
        for (auto i = xml.find("<NFref>"); i != std::string::npos; i = xml.find("<NFref>", i + 1))
            ++n;
        EXPECT_EQ(n, c.nt2015002 ? 4u : 3u);
    }
    // Without references a sale writes no NFref.
    auto doc = teste::VendaModelo55ComReferencias();
    doc.NotasRef.clear();
    servicos->dadosFixos = teste::DadosModelo55();
    EXPECT_FALSE(Tem(GerarOk(doc), "NFref"));
}

}  // namespace
}  // namespace zel
