// Every NFC-e of the demo installation that the re-sign window would list,
// loaded, read, generated and signed as the re-sign run does it, against the
// official schema and an independent signature checker.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../emission/componente/certificados_teste.h"
#include "documento_nfe/banco_demo.h"
#include "documento_nfe/leitura_documento_nfe.h"
#include "emission/componente/nfe_util_componente.h"
#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "framework/data/dm_gerente.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "registers/operacao_fiscal_helper.h"

namespace zel {
namespace {

// The window's candidate statement for every branch and every date.
const std::string kCandidatas =
    "select distinct nf.nota_fiscal_id, nf.filial_id from nota_fiscal nf "
    "left join nota_fiscal_status_envio status on (status.nota_fiscal_id = nf.nota_fiscal_id "
    "and status.filial_id = nf.filial_id) "
    "where nf.modelo = \"65\" and nf.apagado <> \"S\" and nf.cancelada <> \"S\" "
    "and nf.entrada_saida = \"S\" and nf.tipo_emissao = 9 and nf.status_nfe in (\"E\", \"R\") "
    "and status.cod_retorno_sefaz > 0 and status.cod_retorno_zel <> 1 "
    "order by nf.filial_id, nf.nota_fiscal_id";

// Label for traces and messages: Nome(101, 3) gives "nota 101 da filial 3".
std::string Nome(int nota, int filial) {
    return "nota " + std::to_string(nota) + " da filial " + std::to_string(filial);
}

class DemoReassinaturaTest : public teste::BancoDemoTest {};

TEST_F(DemoReassinaturaTest, EveryCandidateGeneratesValidXmlSignedPlainAndWithQrCode) {
    // The set orders the pairs by note and then branch, so the comparison below does not depend on
    // the statement's own order.
    std::set<std::pair<int, int>> candidatas;
    // Runs the window's statement on the demo database through the test's data module.
    const auto lista = dmGerente().AbreDataSetLocal(kCandidatas);
    for (const auto linha : *lista)
        candidatas.emplace(linha.AsInteger("nota_fiscal_id"), linha.AsInteger("filial_id"));
    // The demo's refused documents; the authorised 104 is not one of them.
    EXPECT_EQ(candidatas, (std::set<std::pair<int, int>>{{101, 3}, {102, 3}, {103, 3}, {105, 4}}));

    const auto& certs = teste::CertificadosDeTeste::Obter();
    const CertificadoA1 certificado = certs.A1(certs.pfxModerno);
    auto componente = CriarNFeUtilComponente();
    for (const auto& [notaId, filialId] : candidatas) {
        const std::string nome = Nome(notaId, filialId);
        SCOPED_TRACE(nome);
        auto venda = CarregarVenda(notaId, filialId);
        ASSERT_TRUE(venda);
        DocumentoNFe doc = LerDocumentoNFe(*venda);
        // The key is kept before generation: in regeneration, the stored key must come through
        // Gerar unchanged.
        const std::string chave = doc.Chave;

        auto servicos = std::make_shared<TServicosGeraNFe>(componente);
        TGeraNFe gerador(servicos);
        gerador.SetRegeneracao(true);
        // The retained ST is omitted when the installation has no fixed operation. The second
        // generation below takes the other choice.
        gerador.SetOmitirSTRetido(!TOperacaoFiscalHelper::ExisteOperacaoFixa());
        ASSERT_TRUE(gerador.Gerar(doc))
            << nome << ": " << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();
        EXPECT_EQ(doc.Chave, chave) << nome << ": a chave gravada foi trocada";
        // The generated XML must also be built on the stored key.
        EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos) << nome;

        // Plain signature of the infNFe element with no QR code, the first of the two signed
        // forms.
        const auto simples = componente->AssinarXML(xml, "infNFe", certificado);
        ASSERT_EQ(simples.codigo, 5300) << nome << ": " << simples.mensagem;
        EXPECT_EQ(teste::XmllintErros(simples.xml), "") << nome << " (assinada)";
        EXPECT_TRUE(teste::XmlsecVerifica(simples.xml, certs.certPem)) << nome << " (assinada)";

        // The installation's fixed operation decides whether the retained ST
        // is written; the other choice must be as valid.
        DocumentoNFe outro = LerDocumentoNFe(*venda);
        // Gerar writes into the document it is given (the key, for one). The second generation
        // therefore takes a fresh reading and only shares the services.
        TGeraNFe outroGerador(servicos);
        outroGerador.SetRegeneracao(true);
        outroGerador.SetOmitirSTRetido(TOperacaoFiscalHelper::ExisteOperacaoFixa());
        ASSERT_TRUE(outroGerador.Gerar(outro))
            << nome << ": " << ::testing::PrintToString(outroGerador.GetErro());
        const auto outroAssinado =
            componente->AssinarXML(outroGerador.GetXML(), "infNFe", certificado);
        ASSERT_EQ(outroAssinado.codigo, 5300) << nome << ": " << outroAssinado.mensagem;
        EXPECT_EQ(teste::XmllintErros(outroAssinado.xml), "") << nome << " (ST retido trocado)";

        // The CSC identifier is zero-padded to six digits, the form the component's QR call takes.
        const auto csc =
            TCSCNFCeFactory::ObterPorFilial(filialId, static_cast<std::uint8_t>(doc.AmbienteNFe));
        char idCsc[16];
        std::snprintf(idCsc, sizeof idCsc, "%06d", csc->GetIdentificador());
        // The QR version follows the emission date, so documents from different dates may get
        // different versions.
        const std::string versao =
            nfce_xml::TNotaFiscalVendaConsumidorHelper::ObterVersaoQRCode(doc.DataEmissao);
        const std::string url =
            nfce_xml::TNotaFiscalVendaConsumidorHelper::ObterUrlQRCode(doc.UfEmit, doc.AmbienteNFe);
        EXPECT_FALSE(url.empty()) << nome;
        // No key-query URL is passed in this call.
        const auto qr =
            componente->AssinarXMLQRCode(xml, certificado, idCsc, csc->GetCSC(), versao, url, "");
        ASSERT_EQ(qr.codigo, 5300) << nome << ": " << qr.mensagem;
        EXPECT_EQ(teste::XmllintErros(qr.xml), "") << nome << " (com QR code)";
        EXPECT_TRUE(teste::XmlsecVerifica(qr.xml, certs.certPem)) << nome << " (com QR code)";
    }
}

// A run reads its documents ahead in blocks: every document of the demo (of
// both stores, the authorised one and one that is not there included) read
// that way generates exactly the XML it generates when read on its own.
TEST_F(DemoReassinaturaTest, DocumentsReadAheadGenerateTheSameXmlAsReadAlone) {
    // Generates with services built without the signing component. Both readings go through the
    // same settings, so any difference can only come from how the sale was loaded.
    auto gerar = [](INotaFiscalVendaConsumidor& venda) {
        DocumentoNFe doc = LerDocumentoNFe(venda);
        TGeraNFe gerador(std::make_shared<TServicosGeraNFe>());
        gerador.SetRegeneracao(true);
        EXPECT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        return gerador.GetXML();
    };
    // Branch 3 includes the authorised 104 and the absent 999; branch 4 has only 105.
    for (const auto& [filialId, ids] : std::vector<std::pair<int, std::vector<int>>>{
             {3, {101, 102, 103, 104, 999}}, {4, {105}}}) {
        // One read-ahead per branch, filled for all of its ids before any of them is loaded from
        // it.
        CargaDocumento carga;
        carga.Antecipar(ids, filialId);
        for (int id : ids) {
            const std::string nome = Nome(id, filialId);
            SCOPED_TRACE(nome);
            // 999 has no rows, so loading it from the read-ahead must give nothing rather than a
            // partial document.
            if (id == 999) {
                EXPECT_FALSE(TNotaFiscalExDao::Carregar(id, filialId, carga));
                continue;
            }
            // The same note is loaded alone and from the read-ahead, and both XMLs must match
            // exactly. The first must not be empty, so two empty results cannot pass.
            auto sozinha = CarregarVenda(id, filialId);
            auto antecipada = CarregarVenda(id, filialId, carga);
            ASSERT_TRUE(sozinha && antecipada);
            const std::string xml = gerar(*sozinha);
            EXPECT_FALSE(xml.empty());
            EXPECT_EQ(gerar(*antecipada), xml);
        }
    }
}

}  // namespace
}  // namespace zel
