// The whole re-sign run on the real layers over the demo installation: the
// fiscal model's loaders, the generator, our signing component with the
// branch's certificate, the schema and the write-backs, checked afterwards
// in the database, with xmlsec1 and with xmllint.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "branch/filial_nfce_dao.h"
#include "demo_reassinatura.h"
#include "emission/componente/certificados_teste.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "framework/util/texto.h"
#include "reassinar/reassinador.h"

namespace zel {
namespace {

using D = TResultadoNota::Desfecho;

std::string Tag(const std::string& xml, const std::string& tag) {
    const std::regex re("<" + tag + ">([^<]*)</" + tag + ">");
    std::smatch m;
    return std::regex_search(xml, m, re) ? m[1].str() : std::string();
}

class ReassinaturaDemo : public teste::DemoReassinatura {
  protected:
    struct Antes {
        TCandidato linha;
        int filial = 0;
        std::string cnpjEmit, backup;
    };

    // Every candidate of the stores, with a stale backup copy for each.
    std::vector<Antes> Preparar() {
        std::vector<Antes> r;
        for (int loja : kLojas) {
            const auto nfce = TFilialNFCeDao::Carregar(loja);
            for (const auto& c : Candidatas(loja)) {
                Antes a{c, loja,
                        Valor("select cnpj_emit from nota_fiscal where nota_fiscal_id = " +
                              std::to_string(c.NotaFiscalId)),
                        TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(
                            c.Chave, nfce->GetCaminhoCopiaSeguranca())};
                if (!a.backup.empty()) std::ofstream(a.backup) << "<NFe/>";
                r.push_back(a);
            }
        }
        return r;
    }

    // The rows of the documents that must stay as they are.
    std::string Intocadas(const std::vector<Antes>& antes) const {
        std::string ids = "0";
        for (const auto& a : antes) ids += "," + std::to_string(a.linha.NotaFiscalId);
        return Valor(
            "select group_concat(convert(concat_ws('|', n.nota_fiscal_id, n.status_nfe, n.chave, "
            "n.cnpj_emit, ifnull(n.digest_value, '-'), ifnull(s.cod_retorno_sefaz, '-')) using "
            "utf8mb4), '|', ifnull(md5(x.xml), '-') order by n.nota_fiscal_id) from nota_fiscal n "
            "left join nota_fiscal_status_envio s on s.nota_fiscal_id = n.nota_fiscal_id and "
            "s.filial_id = n.filial_id left join xml_nfe x on x.nota_fiscal_id = "
            "n.nota_fiscal_id and x.filial_id = n.filial_id where n.nota_fiscal_id not in (" +
            ids + ")");
    }

    TResumoReassinatura Reassinar(int loja, const std::vector<TCandidato>& linhas,
                                  bool somenteMarcadas = false) {
        TFabricaPassosNotaBanco fabrica(1, nullptr);
        TReassinador reassinador(fabrica, {});
        return reassinador.Reassinar(linhas, somenteMarcadas, loja, nullptr);
    }

    static std::string Motivos(const TResumoReassinatura& r) {
        std::string m;
        for (const auto& n : r.Notas) m += std::to_string(n.NotaFiscalId) + ": " + n.Motivo + "\n";
        return m;
    }

    // What a re-signed document must look like in the database.
    void ConferirReassinada(const Antes& a, bool comQRCode) {
        const std::string id = std::to_string(a.linha.NotaFiscalId);
        SCOPED_TRACE("documento " + id);
        const std::string onde = " where nota_fiscal_id = " + id;
        EXPECT_EQ(Valor("select status_nfe from nota_fiscal" + onde), "E");
        EXPECT_EQ(Valor("select cod_retorno_sefaz from nota_fiscal_status_envio" + onde), "0");
        EXPECT_EQ(Valor("select msg_retorno_sefaz from nota_fiscal_status_envio" + onde), "");
        const std::string xml = Valor("select xml from xml_nfe" + onde);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(Valor("select digest_value from nota_fiscal" + onde), Tag(xml, "DigestValue"));
        EXPECT_TRUE(teste::XmlsecVerifica(xml, teste::CertificadosDeTeste::Obter().certPem));
        EXPECT_EQ(teste::XmllintErros(xml), "");
        EXPECT_EQ(xml.find("<infNFeSupl>") != std::string::npos, comQRCode);
        const std::string chave = Valor("select chave from nota_fiscal" + onde);
        EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos);
        const std::string cnpjFilial = ApenasNumeros(
            Valor("select cgc from filial where filial_id = " + std::to_string(a.filial)));
        if (ApenasNumeros(a.cnpjEmit) != cnpjFilial) {
            // A new key for the branch's registration, same state, number and series.
            EXPECT_NE(chave, a.linha.Chave);
            EXPECT_EQ(chave.substr(6, 14), cnpjFilial);
            EXPECT_EQ(chave.substr(0, 2), a.linha.Chave.substr(0, 2));
            EXPECT_EQ(chave.substr(20, 14), a.linha.Chave.substr(20, 14));
            EXPECT_EQ(
                Valor("select cnpj_emit from nota_fiscal" + onde),
                Valor("select cgc from filial where filial_id = " + std::to_string(a.filial)));
            EXPECT_EQ(Tag(xml, "CNPJ"), cnpjFilial);
        } else {
            EXPECT_EQ(chave, a.linha.Chave);
            EXPECT_EQ(Valor("select cnpj_emit from nota_fiscal" + onde), a.cnpjEmit);
        }
        if (!a.backup.empty()) {
            EXPECT_FALSE(std::filesystem::exists(a.backup));
        }
    }
};

TEST_F(ReassinaturaDemo, EveryCandidateIsResignedAndLeavesTheList) {
    const auto antes = Preparar();
    ASSERT_GE(antes.size(), 2u) << "the demo must have refused contingency NFC-e";
    bool algumaCorrecao = false;
    for (const auto& a : antes)
        algumaCorrecao |= ApenasNumeros(a.cnpjEmit) !=
                          ApenasNumeros(Valor("select cgc from filial where filial_id = " +
                                              std::to_string(a.filial)));
    EXPECT_TRUE(algumaCorrecao) << "the demo must have a document of a former CNPJ";
    const std::string intocadas = Intocadas(antes);
    // A file beside the backups that no key names.
    const auto vizinho = raiz_.Caminho() / "vizinho.xml";
    std::ofstream(vizinho) << "x";

    for (int loja : kLojas) {
        const auto resumo = Reassinar(loja, Candidatas(loja));
        EXPECT_TRUE(resumo.TodasReassinadas()) << Motivos(resumo);
    }
    for (const auto& a : antes) ConferirReassinada(a, true);
    EXPECT_EQ(Intocadas(antes), intocadas);
    EXPECT_TRUE(std::filesystem::exists(vizinho));
    for (int loja : kLojas) EXPECT_TRUE(Candidatas(loja).empty()) << loja;
}

TEST_F(ReassinaturaDemo, BeforeTheTechnicalNoteThePlainSignatureHasNoQrCode) {
    EscreverIni("31/12/2099");
    const auto antes = Preparar();
    ASSERT_FALSE(antes.empty());
    std::vector<TCandidato> uma{antes.front().linha};
    const auto resumo = Reassinar(antes.front().filial, uma);
    ASSERT_TRUE(resumo.TodasReassinadas()) << Motivos(resumo);
    ConferirReassinada(antes.front(), false);
}

TEST_F(ReassinaturaDemo, OnlyMarkedRowsAreTouched) {
    auto linhas = Candidatas(3);
    ASSERT_GE(linhas.size(), 2u);
    linhas[1].Marcado = "S";
    const auto resumo = Reassinar(3, linhas, true);
    ASSERT_EQ(resumo.Notas.size(), 1u);
    EXPECT_EQ(resumo.Notas[0].NotaFiscalId, linhas[1].NotaFiscalId);
    const auto depois = Candidatas(3);
    EXPECT_EQ(depois.size(), linhas.size() - 1);
    for (const auto& c : depois) EXPECT_NE(c.NotaFiscalId, linhas[1].NotaFiscalId);
}

}  // namespace
}  // namespace zel
