// The run over the demo with store 4 set to layout 4.00 and QR code 3.00 in
// its own section of sistema_zel.ini, store 3 left in 3.10: each stored XML
// is of its store's layout, valid against that layout's schema and signed;
// a combination the layout does not allow stops the start-up, and the run
// before any document.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../emission/componente/certificados_teste.h"
#include "demo_reassinatura.h"
#include "framework/core/errors.h"
#include "reassinar/inicio_reassinatura.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"
#include "reassinar/reassinador.h"

namespace zel {
namespace {

// Fixture over the demo installation that adds per-store sections to the installation's
// sistema_zel.ini before a run.
class Leiaute400ReassinaturaTest : public teste::DemoReassinaturaTest {
  protected:
    // Opens in append mode, so earlier sections stay. The temporary stream closes at the end of
    // the statement, so the text is on disk before the factory or the run reads the ini. Lines end
    // in \r\n like the file's own.
    void Acrescentar(const std::string& texto) const {
        std::ofstream(amb_.app.Caminho() / "sistema_zel.ini", std::ios::app) << texto;
    }
};

TEST_F(Leiaute400ReassinaturaTest, EachStoreWritesItsLayoutAndQrCode) {
    // Only store 4 gets a section. Store 3 keeps its defaults, which the expectations below read
    // as layout 3.10 with QR-Code 1.00. The value 300 is reported as "QR-Code 3.00".
    Acrescentar("[nfe_filial_4]\r\nversao_layout=4.00\r\nversao_qrcode=300\r\n");
    for (int loja : kLojas) {
        // A new factory and re-signer for each store, both built with 1 as the installation's
        // branch, so nothing of one store's run carries into the other's.
        TFabricaPassosNotaBanco fabrica(1, nullptr);
        TReassinador reassinador(fabrica, {});
        const auto candidatas = Candidatas(loja);
        ASSERT_FALSE(candidatas.empty()) << loja;
        const auto resumo = reassinador.Reassinar(candidatas, false, loja, nullptr);
        EXPECT_TRUE(resumo.TodasReassinadas()) << loja;
        const std::string leiaute =
            loja == 4 ? "leiaute 4.00, QR-Code 3.00" : "leiaute 3.10, QR-Code 1.00";
        EXPECT_EQ(resumo.Leiaute, leiaute);
        EXPECT_NE(resumo.Texto().find("Gravação em " + leiaute), std::string::npos);
        for (const auto& c : candidatas) {
            const std::string xml = Valor("select xml from xml_nfe where nota_fiscal_id = " +
                                          std::to_string(c.NotaFiscalId));
            SCOPED_TRACE(c.NotaFiscalId);
            ASSERT_FALSE(xml.empty());
            EXPECT_TRUE(teste::XmlsecVerifica(xml, teste::CertificadosDeTeste::Obter().certPem));
            if (loja == 4) {
                EXPECT_NE(xml.find("<infNFe versao=\"4.00\""), std::string::npos);
                // Version 3.00 is checked through the "|3|" field in the QR-Code text; version
                // 1.00 is checked through the nVersao=100 URL parameter in the else branch.
                EXPECT_NE(xml.find("|3|"), std::string::npos);
                EXPECT_NE(xml.find("<urlChave>"), std::string::npos);
                // Validated against the 4.00 schema; the 3.10 branch below uses XmllintErros'
                // default schema.
                EXPECT_EQ(teste::XmllintErros(xml, "4.00"), "");
            } else {
                EXPECT_NE(xml.find("<infNFe versao=\"3.10\""), std::string::npos);
                EXPECT_NE(xml.find("&nVersao=100&"), std::string::npos);
                EXPECT_EQ(teste::XmllintErros(xml), "");
            }
        }
    }
}

TEST_F(Leiaute400ReassinaturaTest, ACombinationTheLayoutRefusesStopsTheStartAndTheRun) {
    // Two combinations the layout refuses: branch 1, the installation's, asks 4.00 with QR 100,
    // and branch 3 asks QR 300 on its default 3.10 layout.
    Acrescentar(
        "[nfe_filial_1]\r\nversao_layout=4.00\r\nversao_qrcode=100\r\n"
        "[nfe_filial_3]\r\nversao_qrcode=300\r\n");
    TAmbienteReassinatura ambiente;
    ambiente.FilialInstalacao = 1;
    try {
        (void)TFabricaPassosNotaBanco::DoAmbiente(ambiente);
        // Reached only when DoAmbiente returned for the installation's branch without throwing.
        ADD_FAILURE() << "start-up accepted 4.00 with QR 1.00";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("O leiaute 4.00 não aceita o QR-Code 1.00"),
                  std::string::npos);
    }
    // A digest of every stored XML, compared at the end to show that the refused run wrote
    // nothing.
    const std::string antes = Valor("select md5(group_concat(xml)) from xml_nfe");
    // The factory is built for branch 1 without the DoAmbiente check; the run for store 3 meets
    // store 3's own combination at its start.
    TFabricaPassosNotaBanco fabrica(1, nullptr);
    TReassinador reassinador(fabrica, {});
    const auto candidatas = Candidatas(3);
    ASSERT_FALSE(candidatas.empty());
    const auto resumo = reassinador.Reassinar(candidatas, false, 3, nullptr);
    // The run stops at its start, names why, and lists every candidate as not reached.
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_NE(resumo.Erro.find("O leiaute 3.10 só aceita o QR-Code 1.00"), std::string::npos)
        << resumo.Erro;
    // Every candidate is listed, none skipped, each as not processed.
    ASSERT_EQ(resumo.Notas.size(), candidatas.size());
    for (const auto& n : resumo.Notas)
        EXPECT_EQ(n.Resultado, TResultadoNota::Desfecho::NaoProcessada) << n.NotaFiscalId;
    EXPECT_EQ(Valor("select md5(group_concat(xml)) from xml_nfe"), antes);
}

}  // namespace
}  // namespace zel
