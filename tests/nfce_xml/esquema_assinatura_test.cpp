// Generated documents, signed by our component with and without the QR
// code, against the official schema and an independent signature checker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../emission/componente/certificados_teste.h"
#include "documentos_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "nfce_xml/gera_nfe.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

Currency C(const char* t) {
    return Currency::Parse(t);
}

struct Documento {
    std::string nome;
    std::function<void(DocumentoNFe&)> preparar;
    bool omitirST = false;
};

// Every document gets the ten items of the base sale, then its own changes.
void Cst(DocumentoNFe& d, const char* cst) {
    for (auto& i : d.Itens) {
        i.Cst = cst;
        i.ListaOrdinal = 1;
        i.Iva = C("35");
        i.PercReducaoIcms = C("10");
        i.PercReducaoIcmsSt = C("5");
        i.BaseCalcIcmsSub = i.BaseCalcIcms;
        i.AliqIcmsSub = C("18");
        i.SubstituicaoTributaria = C("1.25");
        i.Base_Calc_Icms_Sub_Ret = C("10");
        i.Valor_Icms_Sub_Ret = C("1.8");
    }
    teste::RecalcularTotais(d);
}

void Csosn(DocumentoNFe& d, const char* csosn) {
    Cst(d, "000");
    d.RegimeTrib = TRegimeTributarioNFe::rtSimplesNacional;
    for (auto& i : d.Itens) {
        i.Csosn = csosn;
        i.PercCredSN = C("1.25");
        i.ValCredICMSSN = C("0.1");
    }
}

std::vector<Documento> Documentos() {
    std::vector<Documento> v;
    for (const char* cst :
         {"000", "010", "020", "030", "040", "041", "050", "051", "060", "070", "090"})
        v.push_back({std::string("CST ") + cst, [cst](DocumentoNFe& d) { Cst(d, cst); }});
    v.push_back({"CST 060 com ST retido omitido", [](DocumentoNFe& d) { Cst(d, "060"); }, true});
    for (const char* csosn : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"})
        v.push_back({std::string("CSOSN ") + csosn, [csosn](DocumentoNFe& d) { Csosn(d, csosn); }});
    v.push_back(
        {"CSOSN 500 com ST retido omitido", [](DocumentoNFe& d) { Csosn(d, "500"); }, true});
    v.push_back({"servico com ISSQN", [](DocumentoNFe& d) {
                     auto& i = d.Itens[1];
                     i.TipoProduto = TTipoProdutoNFe::tpServico;
                     i.BaseCalcISSQN = i.ValorUnit * i.Quant;
                     i.AliqISSQN = C("5");
                     i.ValorISSQN = i.BaseCalcISSQN * C("0.05");
                     i.CodigoServicoISSQN = "4.01";
                     i.CodServicoMunicipioISSQN = "0401";
                     i.IndExigibilidadeISSQN = 1;
                     i.IncentivoFiscalISSQN = true;
                     i.CstPis = i.CstCofins = "99";
                     teste::RecalcularTotais(d);
                 }});
    v.push_back({"medicamento com lotes e descontos", [](DocumentoNFe& d) {
                     for (auto& i : d.Itens) {
                         i.Lotes.push_back({" L123 ", 1, TDateTime::Encode(2026, 1, 10),
                                            TDateTime::Encode(2028, 1, 10)});
                         i.DescVal = C("0.35");
                         i.CEST = "13.001.00";
                     }
                     teste::RecalcularTotais(d);
                 }});
    v.push_back({"consumidor por CNPJ", [](DocumentoNFe& d) {
                     d.Identificacao->CPF = "";
                     d.Identificacao->CNPJ = "11222333000181";
                 }});
    v.push_back({"consumidor estrangeiro com entrega", [](DocumentoNFe& d) {
                     d.Identificacao->CPF = "";
                     d.Identificacao->IdEstrangeiro = "AB123456";
                 }});
    v.push_back({"entrega sem identificacao", [](DocumentoNFe& d) { d.Identificacao.reset(); }});
    v.push_back({"consumidor com endereco proprio", [](DocumentoNFe& d) {
                     auto& i = *d.Identificacao;
                     i.EnderecoAtribuido = i.CidadeAtribuida = true;
                     i.Logradouro = "Rua XV de Novembro";
                     i.Numero = 700;
                     i.Bairro = "Centro";
                     i.Cep = "80020-310";
                     i.Municipio = "Curitiba";
                     i.CodMunicipioIBGE = "4106902";
                     i.UF = "PR";
                     d.LocalEntrega.reset();
                 }});
    v.push_back({"sem consumidor nem entrega, emissao normal", [](DocumentoNFe& d) {
                     d.Identificacao.reset();
                     d.LocalEntrega.reset();
                     d.TipoEmissao = 1;
                     d.DadosAdicionais = "";
                 }});
    v.push_back({"homologacao", [](DocumentoNFe& d) { d.AmbienteNFe = 2; }});
    v.push_back({"tres pagamentos com cartao e troco", [](DocumentoNFe& d) {
                     PagamentoNFe debito = d.Pagamentos[1];
                     debito.TiposPgtoNFeId = 4;
                     debito.CodMeioPgto = "04";
                     debito.Valor = C("1.5");
                     debito.Cartao->Nsu = "";
                     d.Pagamentos.push_back(debito);
                 }});
    return v;
}

class EsquemaEAssinaturaTest : public ::testing::Test {
  protected:
    void SetUp() override { servicos->pastaDebug = pasta.Caminho() / "nfe_debug"; }
    teste::PastaTemporaria pasta;
    std::shared_ptr<teste::ServicosDeTeste> servicos = std::make_shared<teste::ServicosDeTeste>();
};

TEST_F(EsquemaEAssinaturaTest, ValidDocumentsAndVerifiedSignatures) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 certificado = certs.A1(certs.pfxModerno);
    auto componente = CriarNFeUtilComponente();
    for (const auto& d : Documentos()) {
        SCOPED_TRACE(d.nome);
        DocumentoNFe doc = teste::VendaDezItens();
        d.preparar(doc);
        TGeraNFe gerador(servicos);
        gerador.SetOmitirSTRetido(d.omitirST);
        ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();

        const auto simples = componente->AssinarXML(xml, "infNFe", certificado);
        ASSERT_EQ(simples.codigo, 5300) << simples.mensagem;
        EXPECT_EQ(teste::XmllintErros(simples.xml), "") << "assinado: " << d.nome;
        EXPECT_TRUE(teste::XmlsecVerifica(simples.xml, certs.certPem)) << d.nome;

        const auto qr = componente->AssinarXMLQRCode(
            xml, certificado, "000001", "0123456789ABCDEF0123456789ABCDEF", "100",
            "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
            "ConsultaQRCode.aspx",
            "");
        ASSERT_EQ(qr.codigo, 5300) << qr.mensagem;
        EXPECT_EQ(teste::XmllintErros(qr.xml), "") << "com QR code: " << d.nome;
        EXPECT_TRUE(teste::XmlsecVerifica(qr.xml, certs.certPem)) << d.nome;
    }
}

// A model-55 sale with referenced documents (a key, a paper note, a
// fiscal-printer coupon), signed plainly, against the 3.10 schema.
TEST_F(EsquemaEAssinaturaTest, AModel55SaleWithReferencesIsValidInLayout310) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 certificado = certs.A1(certs.pfxModerno);
    auto componente = CriarNFeUtilComponente();
    servicos->dadosFixos = teste::DadosModelo55();
    DocumentoNFe doc = teste::VendaModelo55ComReferencias();
    TGeraNFe gerador(servicos);
    ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
    const std::string xml = gerador.GetXML();
    ASSERT_NE(xml.find("<refECF>"), std::string::npos);
    const auto assinado = componente->AssinarXML(xml, "infNFe", certificado);
    ASSERT_EQ(assinado.codigo, 5300) << assinado.mensagem;
    EXPECT_EQ(teste::XmllintErros(assinado.xml), "") << assinado.xml;
    EXPECT_TRUE(teste::XmlsecVerifica(assinado.xml, certs.certPem));
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// The same documents in layout 4.00, signed with the QR codes 2.00 and 3.00,
// against the 4.00 schema and xmlsec1.
TEST_F(EsquemaEAssinaturaTest, Layout400DocumentsValidAndSignaturesVerified) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 certificado = certs.A1(certs.pfxModerno);
    auto componente = CriarNFeUtilComponente();
    for (const auto& d : Documentos()) {
        SCOPED_TRACE(d.nome);
        DocumentoNFe doc = teste::VendaDezItens();
        d.preparar(doc);
        doc.VersaoLayout = 4;
        // The key carries the emission type, which the QR code checks: a new one.
        doc.Chave.clear();
        doc.RespTec = ResponsavelTecnicoNFe{"11.222.333/0001-81", "Maria Souza",
                                            "suporte@exemplo.com.br", "(11) 3333-4444"};
        TGeraNFe gerador(servicos);
        gerador.SetOmitirSTRetido(d.omitirST);
        ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();
        EXPECT_NE(xml.find("<infNFe versao=\"4.00\" Id=\"NFe"), std::string::npos);

        for (const char* versao : {"200", "300"}) {
            SCOPED_TRACE(versao);
            const auto qr = componente->AssinarXMLQRCodeUrlChave(
                xml, certificado, "000001", "0123456789ABCDEF0123456789ABCDEF", versao,
                "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode",
                "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
            ASSERT_EQ(qr.codigo, 5300) << qr.mensagem << " " << qr.detalhe;
            EXPECT_EQ(teste::XmllintErros(qr.xml, "4.00"), "") << qr.xml;
            EXPECT_TRUE(teste::XmlsecVerifica(qr.xml, certs.certPem));
        }
    }
}

}  // namespace
}  // namespace zel
