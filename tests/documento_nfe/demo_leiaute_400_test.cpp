// Every refused NFC-e of the demo installation re-signed in layout 4.00 with
// the QR codes 2.00 and 3.00, as the run does it: valid against the 4.00
// schema, signature checked by xmlsec1, the QR text equal to one worked out
// here with the shell's own tools (sha1sum, openssl), and `nfce-util
// verificar` accepting it and refusing it after a change of a QR field.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../emission/componente/certificados_teste.h"
#include "documento_nfe/banco_demo.h"
#include "documento_nfe/leitura_documento_nfe.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/settings/leiaute_nfce.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/leiaute_gera_nfe.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "support/comando.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

using Helper = nfce_xml::TNotaFiscalVendaConsumidorHelper;

// Returns the text between the first `de` and the next `ate` after it: Entre("<vNF>41.79</vNF>",
// "<vNF>", "<") gives "41.79". An absent `de` gives an empty string, the same as an empty field.
// When `ate` is missing, `fim` is npos and substr clamps the count, so the rest of the text comes
// back.
std::string Entre(const std::string& xml, const std::string& de, const std::string& ate) {
    const auto ini = xml.find(de);
    if (ini == std::string::npos) return {};
    const auto fim = xml.find(ate, ini + de.size());
    return xml.substr(ini + de.size(), fim - ini - de.size());
}

// Hands back the command's output even when it failed. A non-zero exit only records a test
// failure, so the caller's later comparisons still run and show what came out.
std::string Shell(const std::string& comando) {
    const auto r = teste::Rodar(comando);
    EXPECT_EQ(r.codigo, 0) << comando << ": " << r.saida;
    return r.saida;
}

// Each test gets its own temporary folder. The files written there feed the shell tools and
// nfce-util.
class DemoLeiaute400Test : public teste::BancoDemoTest {
  protected:
    // The full path is wrapped in single quotes so it reaches the shell as one word even when the
    // folder name has spaces.
    std::string Arq(const std::string& nome) const { return "'" + (pasta.Caminho() / nome).string() + "'"; }
    void Escrever(const std::string& nome, const std::string& texto) const {
        // Binary mode writes the bytes unchanged, so sha1sum, openssl and the verifier read
        // exactly the text built here. The temporary stream closes at the end of the statement,
        // before any command reads the file.
        std::ofstream(pasta.Caminho() / nome, std::ios::binary) << texto;
    }
    teste::PastaTemporaria pasta;
};

TEST_F(DemoLeiaute400Test, EveryRefusedDocumentInLayout400WithQrCodes200And300) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 certificado = certs.A1(certs.pfxModerno);
    auto componente = CriarNFeUtilComponente();
    // The certificate's public key is extracted once for all documents. It checks the version 3.00
    // QR signatures below.
    Shell("openssl x509 -in '" + certs.certPem.string() + "' -pubkey -noout > " + Arq("pub.pem"));
    // The same four refused documents that the re-sign window's candidate statement selects in the
    // demo.
    for (const auto& [notaId, filialId] :
         std::vector<std::pair<int, int>>{{101, 3}, {102, 3}, {103, 3}, {105, 4}}) {
        const std::string nome = "nota " + std::to_string(notaId) + " da filial " +
                                 std::to_string(filialId);
        SCOPED_TRACE(nome);
        auto venda = CarregarVenda(notaId, filialId);
        ASSERT_TRUE(venda);
        DocumentoNFe doc = LerDocumentoNFe(*venda);
        // The layout is set to 4.00 before generation, which is why the schema checks below name
        // 4.00.
        AplicarLeiaute(ValidarLeiauteNFCe("4.00", "300"), doc);
        TGeraNFe gerador(std::make_shared<TServicosGeraNFe>(componente));
        gerador.SetRegeneracao(true);
        ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();

        // Both URLs depend on the emitter's state and the environment. Version 3.00 also needs the
        // key-query URL, so an empty one stops this document.
        const std::string url = Helper::ObterUrlQRCode(doc.UfEmit, doc.AmbienteNFe);
        const std::string urlChave = Helper::ObterUrlChave(doc.UfEmit, doc.AmbienteNFe);
        ASSERT_FALSE(urlChave.empty());
        // This is the branch's CSC for the document's environment. Its identifier goes to the
        // component zero-padded to six digits (7 becomes "000007"). Its code is written, followed
        // by a newline, to the file that nfce-util reads.
        const auto csc =
            TCSCNFCeFactory::ObterPorFilial(filialId, static_cast<std::uint8_t>(doc.AmbienteNFe));
        char idCsc[16];
        std::snprintf(idCsc, sizeof idCsc, "%06d", csc->GetIdentificador());
        Escrever("csc.txt", csc->GetCSC() + "\n");

        // Both QR versions are signed from the same unsigned XML, so each version starts from
        // identical input.
        for (const std::string versao : {"200", "300"}) {
            SCOPED_TRACE(versao);
            const auto r = componente->AssinarXMLQRCodeUrlChave(xml, certificado, idCsc,
                                                                csc->GetCSC(), versao, url, urlChave);
            // 5300 is the code the component answers on success. Anything else stops this version
            // and prints its message and detail.
            ASSERT_EQ(r.codigo, 5300) << r.mensagem << " " << r.detalhe;
            EXPECT_EQ(teste::XmllintErros(r.xml, "4.00"), "");
            EXPECT_TRUE(teste::XmlsecVerifica(r.xml, certs.certPem));

            // The fields as the signed document holds them.
            const std::string chave = Entre(r.xml, "Id=\"NFe", "\"");
            const std::string tpAmb = Entre(r.xml, "<tpAmb>", "<");
            // dhEmi starts yyyy-mm-dd, so characters 8 and 9 are the day of the month.
            const std::string dia = Entre(r.xml, "<dhEmi>", "<").substr(8, 2);
            const std::string vNF = Entre(r.xml, "<vNF>", "<");
            const std::string dest = Entre(r.xml, "<dest>", "</dest>");
            // The recipient type is coded as the QR 3.00 text codes it: 2 with a CPF, 1 with a
            // CNPJ, and 3 for a foreign id, whose value the text leaves out. With no recipient,
            // both tipo and id stay empty.
            std::string tipo, id;
            if (const auto cpf = Entre(dest, "<CPF>", "<"); !cpf.empty())
                tipo = "2", id = cpf;
            else if (const auto cnpj = Entre(dest, "<CNPJ>", "<"); !cnpj.empty())
                tipo = "1", id = cnpj;
            else if (!Entre(dest, "<idEstrangeiro>", "<").empty())
                tipo = "3";
            const std::string digest = Entre(r.xml, "<DigestValue>", "<");
            // `chave` is the 44 digits after the "NFe" prefix of the Id attribute. In the key
            // layout, index 34 is the emission type, so each of these documents must still be of
            // type 9 after signing.
            ASSERT_EQ(chave.size(), 44u);
            ASSERT_EQ(chave[34], '9');
            if (versao == "200") {
                // od prints each byte of the base64 digest text as two hex digits, and tr joins
                // them: a digest starting "AB" gives "4142". The base64 text is encoded as it
                // stands, not decoded.
                const std::string hexDigest =
                    Shell("printf '%s' '" + digest + "' | od -An -tx1 | tr -d ' \\n'");
                // The version 2.00 text is key, version, environment, day, total, hex digest and
                // the CSC identifier. The identifier here has no padding (7, not 000007).
                const std::string p = chave + "|2|" + tpAmb + "|" + dia + "|" + vNF + "|" +
                                      hexDigest + "|" + std::to_string(csc->GetIdentificador());
                // printf '%s' adds no newline, so SHA-1 is taken over the text followed directly
                // by the CSC. The 40 hex digits are uppercased before the comparison.
                const std::string hash = Shell("printf '%s' '" + p + csc->GetCSC() +
                                               "' | sha1sum | cut -c1-40 | tr a-f A-F | tr -d '\\n'");
                EXPECT_EQ(r.qrCode, url + "?p=" + p + "|" + hash);
            } else {
                // Version 3.00 carries no digest and no CSC, only the recipient's type and id.
                // With no recipient, the text ends in two bars.
                const std::string p =
                    chave + "|3|" + tpAmb + "|" + dia + "|" + vNF + "|" + tipo + "|" + id;
                const std::string prefixo = url + "?p=" + p + "|";
                // What follows the prefix is a base64 signature over the text. It is checked with
                // the certificate's public key below, and openssl prints "Verified OK" only when
                // it matches.
                ASSERT_EQ(r.qrCode.substr(0, prefixo.size()), prefixo);
                Escrever("texto.txt", p);
                Escrever("assinatura.b64", r.qrCode.substr(prefixo.size()));
                EXPECT_NE(Shell("base64 -d " + Arq("assinatura.b64") + " > " + Arq("assinatura.bin") +
                                " && openssl dgst -sha1 -verify " + Arq("pub.pem") + " -signature " +
                                Arq("assinatura.bin") + " " + Arq("texto.txt"))
                              .find("Verified OK"),
                          std::string::npos);
            }

            // The verifier trusts the test certificate and validates against the nfe-4.00 schemas
            // beside the test schema folder. It also recomputes the QR from the CSC file.
            const std::string verificar = std::string(ZEL_NFCE_UTIL) + " verificar --confiavel '" +
                                          certs.certPem.string() + "' --esquemas '" +
                                          teste::PastaEsquemasNFe() +
                                          "/../nfe-4.00' --qrcode --csc-arquivo " + Arq("csc.txt") + " ";
            Escrever("assinado.xml", r.xml);
            const auto ok = teste::Rodar(verificar + Arq("assinado.xml"));
            EXPECT_EQ(ok.codigo, 0) << ok.saida;
            // Only the QR text holds the total between bars, so 41.79 there becomes 41.791 while
            // the <vNF> element stays as signed. The verifier must then exit 1 and report the QR
            // failure.
            Escrever("mudado.xml", teste::Trocar(r.xml, "|" + vNF + "|", "|" + vNF + "1|"));
            const auto mudado = teste::Rodar(verificar + Arq("mudado.xml"));
            EXPECT_EQ(mudado.codigo, 1) << mudado.saida;
            EXPECT_NE(mudado.saida.find("qrcode: FALHA"), std::string::npos) << mudado.saida;
        }
    }
}

}  // namespace
}  // namespace zel
