#include <gtest/gtest.h>

#include <fstream>

#include "certificados_teste.h"
#include "support/process.h"

namespace zel {
namespace {

using teste::CertificadosDeTeste;

const std::string kUtil = ZEL_NFCE_UTIL;
const std::string kUrl = "https://nfce.sefaz.exemplo.gov.br/consulta";

class NfceUtilTest : public ::testing::Test {
  protected:
    NfceUtilTest() {
        std::ofstream(pasta / "senha.txt", std::ios::binary) << certs.senha << "\r\n";
        std::ofstream(pasta / "errada.txt", std::ios::binary) << "errada\n";
        std::ofstream(pasta / "csc.txt", std::ios::binary) << "SEGREDO-CSC-123\n";
        std::ofstream(pasta / "entrada.xml", std::ios::binary) << teste::NfceDezItens();
    }
    std::string Arq(const char* nome) const { return "'" + (pasta / nome).string() + "'"; }
    teste::ResultadoComando Util(const std::string& args) const {
        return teste::Rodar(kUtil + " " + args);
    }

    const CertificadosDeTeste& certs = CertificadosDeTeste::Obter();
    teste::PastaTemporaria temp;
    std::filesystem::path pasta = temp.Caminho();
};

TEST_F(NfceUtilTest, AssinaEVerificaComESemQrCode) {
    const std::string base = "assinar --certificado '" + certs.pfxLegado.string() +
                             "' --senha-arquivo " + Arq("senha.txt");
    const auto simples =
        teste::Rodar(kUtil + " " + base + " " + Arq("entrada.xml") + " > " + Arq("simples.xml"));
    ASSERT_EQ(simples.codigo, 0) << simples.saida;
    const auto comQr =
        teste::Rodar(kUtil + " " + base + " --qrcode --csc-id 7 --csc-arquivo " + Arq("csc.txt") +
                     " --url " + kUrl + " " + Arq("entrada.xml") + " > " + Arq("qr.xml"));
    ASSERT_EQ(comQr.codigo, 0) << comQr.saida;
    EXPECT_NE(teste::LerArquivo(pasta / "qr.xml").find("&cIdToken=000007&cHashQRCode="),
              std::string::npos);
    EXPECT_TRUE(teste::XmlsecVerifica(teste::LerArquivo(pasta / "qr.xml"), certs.certPem));

    const std::string verificar = "verificar --confiavel '" + certs.certPem.string() +
                                  "' --esquemas '" + teste::PastaEsquemasNFe() + "' ";
    const auto v = Util(verificar + "--csc-arquivo " + Arq("csc.txt") + " " + Arq("qr.xml"));
    EXPECT_EQ(v.codigo, 0) << v.saida;
    EXPECT_NE(v.saida.find("assinatura: OK"), std::string::npos);
    EXPECT_NE(v.saida.find("qrcode: OK"), std::string::npos);
    EXPECT_NE(v.saida.find("esquema: OK"), std::string::npos);
    EXPECT_EQ(v.saida.find("SEGREDO-CSC-123"), std::string::npos);

    EXPECT_EQ(Util(verificar + Arq("simples.xml")).codigo, 0);
    EXPECT_EQ(Util("verificar --sem-cadeia " + Arq("simples.xml")).codigo, 0);
    const auto outro =
        Util("verificar --confiavel '" + certs.outroCertPem.string() + "' " + Arq("simples.xml"));
    EXPECT_EQ(outro.codigo, 1);
    EXPECT_NE(outro.saida.find("assinatura: FALHA"), std::string::npos);

    // Another CSC, a changed byte, a broken layout: each check fails on its own.
    std::ofstream(pasta / "outro-csc.txt") << "OUTRO\n";
    const auto qrErrado =
        Util(verificar + "--csc-arquivo " + Arq("outro-csc.txt") + " " + Arq("qr.xml"));
    EXPECT_EQ(qrErrado.codigo, 1);
    EXPECT_NE(qrErrado.saida.find("qrcode: FALHA"), std::string::npos);
    std::ofstream(pasta / "alterado.xml", std::ios::binary)
        << teste::Trocar(teste::LerArquivo(pasta / "simples.xml"), "<nNF>123<", "<nNF>124<");
    const auto alterado = Util(verificar + Arq("alterado.xml"));
    EXPECT_EQ(alterado.codigo, 1);
    EXPECT_NE(alterado.saida.find("assinatura: FALHA"), std::string::npos);
    EXPECT_NE(alterado.saida.find("esquema: OK"), std::string::npos);
    std::ofstream(pasta / "semesquema.xml", std::ios::binary)
        << teste::Trocar(teste::LerArquivo(pasta / "simples.xml"), "<mod>65<", "<mod>66<");
    const auto semEsquema = Util(verificar + Arq("semesquema.xml"));
    EXPECT_EQ(semEsquema.codigo, 1);
    EXPECT_NE(semEsquema.saida.find("esquema: FALHA"), std::string::npos);
}

TEST_F(NfceUtilTest, FalhaDoComponenteSaiComCodigoEMensagem) {
    const auto r = Util("assinar --certificado '" + certs.pfxModerno.string() +
                        "' --senha-arquivo " + Arq("errada.txt") + " " + Arq("entrada.xml"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.saida, "5306 - Senha do certificado digital incorreta.\n");
    const auto semCsc =
        Util("assinar --certificado '" + certs.pfxModerno.string() + "' --senha-arquivo " +
             Arq("senha.txt") + " --qrcode --csc-id 1 --url " + kUrl + " " + Arq("entrada.xml"));
    EXPECT_EQ(semCsc.codigo, 1);
    EXPECT_EQ(semCsc.saida, "5310 - CSC não informado.\n");
}

TEST_F(NfceUtilTest, ChaveImprimeAChave) {
    const auto r = Util(
        "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 --serie 1 "
        "--numero 123 --tipo-emissao 9 --frase 'frase secreta'");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida, "35151212345678000195650010000001239592667490\n");
    std::ofstream(pasta / "frase.txt") << "frase secreta\n";
    const auto doArquivo = Util(
        "chave --uf 35 --ano-mes 1512 --cnpj 12345678000195 --modelo 65 "
        "--serie 1 --numero 123 --tipo-emissao 9 --frase-arquivo " +
        Arq("frase.txt"));
    EXPECT_EQ(doArquivo.saida, r.saida);
    const auto ruim = Util(
        "chave --uf 35 --ano-mes 1513 --cnpj 12345678000195 --modelo 65 --serie 1 "
        "--numero 123 --tipo-emissao 9");
    EXPECT_EQ(ruim.codigo, 1);
    EXPECT_EQ(ruim.saida, "5604 - Mês de emissão inválido.\n");
}

}  // namespace
}  // namespace zel
