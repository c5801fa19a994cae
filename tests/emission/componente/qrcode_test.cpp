#include <gtest/gtest.h>

#include "certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "support/process.h"

namespace zel {
namespace {

using teste::CertificadosDeTeste;

constexpr const char* kUrl =
    "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
    "ConsultaQRCode.aspx";
constexpr const char* kCsc = "0123456789ABCDEF0123456789ABCDEF0123";

// Independent of the component: the shell's own tools.
std::string ShaUmMaiusculo(const std::string& texto) {
    const auto r = teste::Rodar("printf '%s' '" + texto + "' | sha1sum | cut -c1-40 | tr a-f A-F");
    EXPECT_EQ(r.codigo, 0);
    return r.saida.substr(0, 40);
}
std::string HexDe(const std::string& texto) {
    const auto r = teste::Rodar("printf '%s' '" + texto + "' | od -An -tx1 | tr -d ' \\n'");
    EXPECT_EQ(r.codigo, 0);
    return r.saida;
}

std::string Entre(const std::string& xml, const std::string& tag) {
    const auto ini = xml.find("<" + tag + ">") + tag.size() + 2;
    return xml.substr(ini, xml.find("</" + tag + ">") - ini);
}

class QrCodeTest : public ::testing::Test {
  protected:
    ResultadoAssinaturaQrCode Assinar(const std::string& xml, const std::string& idCsc = "000001",
                                      const std::string& csc = kCsc,
                                      const std::string& versao = "100",
                                      const std::string& url = kUrl) {
        return componente->AssinarXMLQRCode(xml, certs.A1(certs.pfxLegado), idCsc, csc, versao, url,
                                            "0");
    }
    const CertificadosDeTeste& certs = CertificadosDeTeste::Obter();
    std::shared_ptr<INFeUtilComponente> componente = CriarNFeUtilComponente();
};

TEST_F(QrCodeTest, TextoEHashConferemComCalculoIndependente) {
    const std::string cnpjDest = teste::Trocar(teste::NfceDezItens(), "<CPF>12345678909</CPF>",
                                               "<CNPJ>11222333000181</CNPJ>");
    const std::string semDest = teste::Trocar(
        teste::NfceDezItens(),
        "<dest>\r\n<CPF>12345678909</CPF>\r\n<indIEDest>9</indIEDest>\r\n</dest>\r\n", "");
    const struct {
        const char* nome;
        std::string xml;
        std::string cDest;
    } casos[] = {{"CPF", teste::NfceDezItens(), "&cDest=12345678909"},
                 {"CNPJ", cnpjDest, "&cDest=11222333000181"},
                 {"sem destinatário", semDest, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Assinar(c.xml);
        ASSERT_EQ(r.codigo, 5300) << r.mensagem;
        const std::string digest = Entre(r.xml, "DigestValue");
        EXPECT_EQ(r.digestValue, digest);
        const std::string parametros =
            "chNFe=35151212345678000195650010000001239123456780&nVersao=100&tpAmb=2" + c.cDest +
            "&dhEmi=" + HexDe("2015-12-01T10:15:30-02:00") +
            "&vNF=147.70&vICMS=26.59&digVal=" + HexDe(digest) + "&cIdToken=000001";
        const std::string esperado = std::string(kUrl) + "?" + parametros +
                                     "&cHashQRCode=" + ShaUmMaiusculo(parametros + kCsc);
        EXPECT_EQ(r.qrCode, esperado);
        EXPECT_NE(r.xml.find("</infNFe><infNFeSupl><qrCode><![CDATA[" + esperado +
                             "]]></qrCode></infNFeSupl><Signature "),
                  std::string::npos);
        EXPECT_EQ(r.xml.find(kCsc), std::string::npos);
        EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));
        EXPECT_EQ(teste::XmllintErros(r.xml), "");
    }
}

TEST_F(QrCodeTest, AssinarDeNovoTrocaOQrCodeAnterior) {
    const auto primeira = Assinar(teste::NfceDezItens());
    ASSERT_EQ(primeira.codigo, 5300);
    const auto segunda = Assinar(primeira.xml, "000002");
    ASSERT_EQ(segunda.codigo, 5300) << segunda.mensagem;
    EXPECT_EQ(segunda.xml.find("cIdToken=000001"), std::string::npos);
    EXPECT_NE(segunda.xml.find("cIdToken=000002"), std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(segunda.xml, certs.certPem));
    EXPECT_EQ(teste::XmllintErros(segunda.xml), "");
}

TEST_F(QrCodeTest, CadaFalhaTemSeuCodigo) {
    const std::string bom = teste::NfceDezItens();
    const struct {
        const char* nome;
        int codigo;
        std::string xml, idCsc, csc, versao, url;
    } casos[] = {
        {"id curto", 5309, bom, "1", kCsc, "100", kUrl},
        {"id com letra", 5309, bom, "00001A", kCsc, "100", kUrl},
        {"id longo", 5309, bom, "0000001", kCsc, "100", kUrl},
        {"CSC vazio", 5310, bom, "000001", "", "100", kUrl},
        {"versão vazia", 5311, bom, "000001", kCsc, "", kUrl},
        {"versão com ponto", 5311, bom, "000001", kCsc, "1.0", kUrl},
        {"URL vazia", 5312, bom, "000001", kCsc, "100", ""},
        {"URL sem esquema", 5312, bom, "000001", kCsc, "100", "www.sefaz.gov.br/qrcode"},
        {"URL com espaço", 5312, bom, "000001", kCsc, "100", "https://sefaz.gov.br/a b"},
        {"URL fecha CDATA", 5312, bom, "000001", kCsc, "100", "https://sefaz.gov.br/]]>"},
        {"vNF sem centavos", 5313, teste::Trocar(bom, "<vNF>147.70", "<vNF>147.7"), "000001", kCsc,
         "100", kUrl},
        {"vICMS ausente", 5313,
         teste::Trocar(bom, "<vICMS>26.59</vICMS>\r\n<vICMSDeson>", "<vICMSDeson>"), "000001", kCsc,
         "100", kUrl},
        {"dhEmi sem fuso", 5313, teste::Trocar(bom, "10:15:30-02:00</dhEmi>", "10:15:30</dhEmi>"),
         "000001", kCsc, "100", kUrl},
        {"tpAmb 3", 5313, teste::Trocar(bom, "<tpAmb>2", "<tpAmb>3"), "000001", kCsc, "100", kUrl},
        {"cDest curto", 5313, teste::Trocar(bom, "<CPF>12345678909", "<CPF>1234"), "000001", kCsc,
         "100", kUrl},
        {"Id sem 44 dígitos", 5313, teste::Trocar(bom, "Id=\"NFe3515", "Id=\"NFe515"), "000001",
         kCsc, "100", kUrl},
        {"XML ruim", 5301, "<NFe>", "000001", kCsc, "100", kUrl},
        {"sem infNFe", 5302, "<NFe><x/></NFe>", "000001", kCsc, "100", kUrl},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Assinar(c.xml, c.idCsc, c.csc, c.versao, c.url);
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem;
        EXPECT_FALSE(r.mensagem.empty());
        EXPECT_EQ(r.xml, "");
        EXPECT_EQ(r.qrCode, "");
    }
}

}  // namespace
}  // namespace zel
