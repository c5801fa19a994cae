// A generated layout-4.00 document signed by `nfce-util assinar` with the QR
// codes 2.00 and 3.00: `nfce-util verificar` accepts it, with the 4.00
// schema, and refuses it after any change of a field of the QR code, in the
// QR text or in the infNFe it was built from.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "../emission/componente/certificados_teste.h"
#include "documentos_teste.h"
#include "nfce_xml/gera_nfe.h"
#include "support/comando.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

// Path of the command-line tool under test, taken from the build macro ZEL_NFCE_UTIL; every
// command line the test runs starts with it.
const std::string kUtil = ZEL_NFCE_UTIL;

// Each test gets a fresh temporary folder. Member order matters: temp is declared before pasta, so
// temp.Caminho() is valid when pasta is initialized.
class NfceUtil400Test : public ::testing::Test {
  protected:
    // Writes the password and CSC files that the assinar and verificar commands read through
    // --senha-arquivo and --csc-arquivo, and points the generator's debug output into the
    // temporary folder.
    void SetUp() override {
        servicos->pastaDebug = pasta / "nfe_debug";
        std::ofstream(pasta / "senha.txt", std::ios::binary) << certs.senha << "\n";
        std::ofstream(pasta / "csc.txt", std::ios::binary) << "SEGREDO-CSC-400\n";
    }
    // Wraps the full path in single quotes so the shell takes it as one argument, even if the
    // temporary folder's path has spaces.
    std::string Arq(const std::string& nome) const { return "'" + (pasta / nome).string() + "'"; }
    // Binary mode writes the text byte for byte, with no newline translation, so the tool reads
    // exactly what the changed string holds.
    void Escrever(const std::string& nome, const std::string& texto) const {
        std::ofstream(pasta / nome, std::ios::binary) << texto;
    }
    // The CNPJ-identified consumer of the ten-item sale, off line, in 4.00.
    std::string Gerado() {
        // Clearing Chave leaves the key to the generator. Clearing CPF leaves the CNPJ as the only
        // consumer identifier, and the 3.00 changes below search for that CNPJ.
        DocumentoNFe doc = teste::VendaDezItens();
        doc.VersaoLayout = 4;
        doc.AmbienteNFe = 2;
        doc.Chave.clear();
        doc.Identificacao->CPF = "";
        doc.Identificacao->CNPJ = "11222333000181";
        TGeraNFe gerador(servicos);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. On failure the test still writes whatever XML the generator holds.
        EXPECT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        return gerador.GetXML();
    }
    teste::ResultadoComando Verificar(const std::string& arquivo) const {
        // Checks the signature against the test certificate in PEM form, validates against the
        // nfe-4.00 schema folder next to the one PastaEsquemasNFe returns, and recomputes the QR
        // code with the same CSC file.
        return teste::Rodar(kUtil + " verificar --confiavel '" + certs.certPem.string() +
                            "' --esquemas '" + teste::PastaEsquemasNFe() +
                            "/../nfe-4.00' --qrcode --csc-arquivo " + Arq("csc.txt") + " " +
                            Arq(arquivo));
    }

    const teste::CertificadosDeTeste& certs = teste::CertificadosDeTeste::Obter();
    teste::PastaTemporaria temp;
    std::filesystem::path pasta = temp.Caminho();
    // Kept in a shared_ptr so that each TGeraNFe built in Gerado receives the same services object
    // that SetUp configured.
    std::shared_ptr<teste::ServicosDeTeste> servicos = std::make_shared<teste::ServicosDeTeste>();
};

TEST_F(NfceUtil400Test, VerificarAcceptsThenRefusesAnyChangeOfTheQrCode) {
    Escrever("gerado.xml", Gerado());
    const std::string url = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    // Both QR versions are signed from the same generated file. Each is then verified, and
    // changed, on its own.
    for (const std::string versao : {"200", "300"}) {
        SCOPED_TRACE(versao);
        const std::string assinado = "assinado" + versao + ".xml";
        // Only 2.00 is given a CSC id and the CSC file. The signed XML reaches the file through
        // shell redirection of standard output.
        const auto a = teste::Rodar(
            kUtil + " assinar --certificado '" + certs.pfxModerno.string() + "' --senha-arquivo " +
            Arq("senha.txt") + " --qrcode --versao " + versao +
            (versao == "200" ? " --csc-id 7 --csc-arquivo " + Arq("csc.txt") : std::string()) +
            " --url " + url + " --url-chave https://www.homologacao.nfce.fazenda.sp.gov.br/consulta " +
            Arq("gerado.xml") + " > " + Arq(assinado));
        // ASSERT leaves the whole test, so a signing failure on 200 also skips 300.
        ASSERT_EQ(a.codigo, 0) << a.saida;
        const std::string xml = teste::LerArquivo(pasta / assinado);
        const auto ok = Verificar(assinado);
        EXPECT_EQ(ok.codigo, 0) << ok.saida;
        EXPECT_NE(ok.saida.find("qrcode: OK"), std::string::npos) << ok.saida;
        EXPECT_NE(ok.saida.find("esquema: OK - confere com o esquema nfe_v4.00.xsd"),
                  std::string::npos)
            << ok.saida;
        // The CSC secret read from the file must never be echoed in the verifier's output.
        EXPECT_EQ(ok.saida.find("SEGREDO-CSC-400"), std::string::npos);

        // The QR text as signed, then one change at a time.
        const auto ini = xml.find("<![CDATA[") + 9;
        // Takes the text between the first "<![CDATA[" (9 characters) and the first "]]>", which
        // the test treats as the QR text.
        const std::string qr = xml.substr(ini, xml.find("]]>") - ini);
        const auto p = qr.find("?p=") + 3;
        // The 44 characters after "?p=" are the access key. The changes below locate parts of the
        // text relative to it.
        const std::string chave = qr.substr(p, 44);
        struct Mudanca {
            std::string nome, de, para;
        };
        // Each change is applied to the signed xml alone, never on top of another. For 200,
        // "versão no texto" turns "chave|2|" into "chave|3|"; for 300 it turns "chave|3|" into
        // "chave|2|". "vNF no infNFe" puts a 1 in front of the total's value.
        std::vector<Mudanca> mudancas = {
            {"tpAmb no infNFe", "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"},
            {"dia de emissão no infNFe", "<dhEmi>2026-12-01", "<dhEmi>2026-12-02"},
            {"vNF no infNFe", "<vNF>", "<vNF>1"},
            {"chave no texto", "?p=" + chave, "?p=" + chave.substr(0, 43) + "9"},
            {"versão no texto", chave + "|" + versao.substr(0, 1) + "|",
             chave + "|" + (versao == "200" ? "3" : "2") + "|"},
            {"ambiente no texto", chave + "|" + versao.substr(0, 1) + "|2|",
             chave + "|" + versao.substr(0, 1) + "|1|"},
            {"dia no texto", "|2|01|", "|2|02|"},
            {"fim do texto", "]]></qrCode>", "A]]></qrCode>"},
        };
        // Only 3.00 puts the consumer's type and CNPJ into the text. Only 2.00 carries the CSC id,
        // changed from 7 to 8.
        if (versao == "300") {
            // 2.00 carries no consumer: there the digest (signature line) covers it.
            mudancas.push_back({"consumidor no infNFe", "<dest><CNPJ>11222333000181</CNPJ>",
                                "<dest><CNPJ>11222333000262</CNPJ>"});
            mudancas.push_back({"tipo do consumidor no texto", "|1|11222333000181|",
                                "|2|11222333000181|"});
            mudancas.push_back({"consumidor no texto", "|1|11222333000181|", "|1|11222333000262|"});
        } else {
            mudancas.push_back({"CSC id no texto", "|7|", "|8|"});
        }
        for (const auto& m : mudancas) {
            SCOPED_TRACE(m.nome);
            Escrever("mudado.xml", teste::Trocar(xml, m.de, m.para));
            const auto r = Verificar("mudado.xml");
            // Exit code 1 exactly, not just a non-zero one, and the output must name the QR check
            // as the one that failed.
            EXPECT_EQ(r.codigo, 1) << r.saida;
            EXPECT_NE(r.saida.find("qrcode: FALHA"), std::string::npos) << r.saida;
        }
    }
}

}  // namespace
}  // namespace zel
