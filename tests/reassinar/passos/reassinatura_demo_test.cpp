// The whole re-sign run on the real layers over the demo installation: the
// fiscal model's loaders, the generator, our signing component with the
// branch's certificate, the schema and the write-backs, checked afterwards
// in the database, with xmlsec1 and with xmllint.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "branch/filial_nfce_dao.h"
#include "demo_reassinatura.h"
#include "emission/componente/certificado.h"
#include "emission/componente/certificados_teste.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "framework/util/texto.h"
#include "linha_comando.h"
#include "reassinar/reassinador.h"

namespace zel {
namespace {

using D = TResultadoNota::Desfecho;

// Returns the text of the first <tag>...</tag> whose content holds no '<', or an empty string when
// none matches. A check made through it relies on the wanted element being the first of that name.
std::string Tag(const std::string& xml, const std::string& tag) {
    const std::regex re("<" + tag + ">([^<]*)</" + tag + ">");
    std::smatch m;
    return std::regex_search(xml, m, re) ? m[1].str() : std::string();
}

class ReassinaturaDemoTest : public teste::DemoReassinaturaTest {
  protected:
    // A candidate's state before the run: its row, its store, the emitter CNPJ then stored, and
    // the path of its backup copy.
    struct Antes {
        TCandidato linha;
        int filial = 0;
        std::string cnpjEmit, backup;
    };

    // Every candidate of the stores, with a stale backup copy for each.
    std::vector<Antes> Preparar() {
        std::vector<Antes> r;
        for (int loja : kLojas) {
            // The branch's NFC-e settings give the backup folder from which each key's file path
            // is built.
            const auto nfce = TFilialNFCeDao::Carregar(loja);
            for (const auto& c : Candidatas(loja)) {
                Antes a{c, loja,
                        Valor("select cnpj_emit from nota_fiscal where nota_fiscal_id = " +
                              std::to_string(c.NotaFiscalId)),
                        TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(
                            c.Chave, nfce->GetCaminhoCopiaSeguranca())};
                // A stale copy is written where a path exists, so ConferirReassinada can see that
                // re-signing removed it. An empty path means the store keeps no backup, and
                // nothing is written.
                if (!a.backup.empty()) std::ofstream(a.backup) << "<NFe/>";
                r.push_back(a);
            }
        }
        return r;
    }

    // The rows of the documents that must stay as they are.
    std::string Intocadas(const std::vector<Antes>& antes) const {
        // Starting with 0 keeps "not in (...)" from being empty when there are no candidates; ids
        // 101 and 102 give "0,101,102".
        std::string ids = "0";
        for (const auto& a : antes) ids += "," + std::to_string(a.linha.NotaFiscalId);
        // One string over every other note: id, status, key, CNPJ, digest, send return code and an
        // md5 of its XML, joined by '|' in id order. '-' replaces a null, so a missing joined row
        // still changes the string.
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
        // A fresh factory and re-signer with default options on each call, with 1 as the
        // installation's branch.
        TFabricaPassosNotaBanco fabrica(1, nullptr);
        TReassinador reassinador(fabrica, {});
        return reassinador.Reassinar(linhas, somenteMarcadas, loja, nullptr);
    }

    // One "id: motive" line per note, printed when a test expects every document re-signed.
    static std::string Motivos(const TResumoReassinatura& r) {
        std::string m;
        for (const auto& n : r.Notas) m += std::to_string(n.NotaFiscalId) + ": " + n.Motivo + "\n";
        return m;
    }

    // What a re-signed document must look like in the database.
    void ConferirReassinada(const Antes& a, bool comQRCode) {
        // Every expectation below is reported with the document id.
        const std::string id = std::to_string(a.linha.NotaFiscalId);
        SCOPED_TRACE("documento " + id);
        const std::string onde = " where nota_fiscal_id = " + id;
        EXPECT_EQ(Valor("select status_nfe from nota_fiscal" + onde), "E");
        // The send status row is reset to return code 0 with an empty message.
        EXPECT_EQ(Valor("select cod_retorno_sefaz from nota_fiscal_status_envio" + onde), "0");
        EXPECT_EQ(Valor("select msg_retorno_sefaz from nota_fiscal_status_envio" + onde), "");
        const std::string xml = Valor("select xml from xml_nfe" + onde);
        ASSERT_FALSE(xml.empty());
        // The stored digest must be the one inside the stored signature.
        EXPECT_EQ(Valor("select digest_value from nota_fiscal" + onde), Tag(xml, "DigestValue"));
        EXPECT_TRUE(teste::XmlsecVerifica(xml, teste::CertificadosDeTeste::Obter().certPem));
        EXPECT_EQ(teste::XmllintErros(xml), "");
        // infNFeSupl is present exactly when comQRCode says so.
        EXPECT_EQ(xml.find("<infNFeSupl>") != std::string::npos, comQRCode);
        const std::string chave = Valor("select chave from nota_fiscal" + onde);
        // The signed element's Id is "NFe" plus the key now stored, so a changed key is also in
        // the XML.
        EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos);
        const std::string cnpjFilial = ApenasNumeros(
            Valor("select cgc from filial where filial_id = " + std::to_string(a.filial)));
        // Compared on digits only, so a formatted CNPJ and a plain one match.
        if (ApenasNumeros(a.cnpjEmit) != cnpjFilial) {
            // A new key for the branch's registration, same state, number and series.
            EXPECT_NE(chave, a.linha.Chave);
            // Offsets in the 44-digit access key: state at 0 (2 digits), then year and month (4),
            // the CNPJ at 6 (14), and from 20 the model, series and number (2 + 3 + 9 = 14).
            EXPECT_EQ(chave.substr(6, 14), cnpjFilial);
            EXPECT_EQ(chave.substr(0, 2), a.linha.Chave.substr(0, 2));
            EXPECT_EQ(chave.substr(20, 14), a.linha.Chave.substr(20, 14));
            // The emitter column takes the branch's cgc exactly as stored, formatting included.
            EXPECT_EQ(
                Valor("select cnpj_emit from nota_fiscal" + onde),
                Valor("select cgc from filial where filial_id = " + std::to_string(a.filial)));
            EXPECT_EQ(Tag(xml, "CNPJ"), cnpjFilial);
        } else {
            // With the same CNPJ, the key and the emitter column stay as they were.
            EXPECT_EQ(chave, a.linha.Chave);
            EXPECT_EQ(Valor("select cnpj_emit from nota_fiscal" + onde), a.cnpjEmit);
        }
        // A store with no backup folder has no file to check.
        if (!a.backup.empty()) {
            EXPECT_FALSE(std::filesystem::exists(a.backup));
        }
    }
};

TEST_F(ReassinaturaDemoTest, EveryCandidateIsResignedAndLeavesTheList) {
    // Preparar runs before any re-signing, so the stale backups and the recorded CNPJs describe
    // the state before.
    const auto antes = Preparar();
    ASSERT_GE(antes.size(), 2u) << "the demo must have refused contingency NFC-e";
    bool algumaCorrecao = false;
    // At least one document must carry a CNPJ other than its branch's current one, so
    // ConferirReassinada's key-change path is exercised.
    for (const auto& a : antes)
        algumaCorrecao |= ApenasNumeros(a.cnpjEmit) !=
                          ApenasNumeros(Valor("select cgc from filial where filial_id = " +
                                              std::to_string(a.filial)));
    EXPECT_TRUE(algumaCorrecao) << "the demo must have a document of a former CNPJ";
    // Snapshot of every non-candidate note, compared after all stores have run.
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
    // Removing backups may touch only files named by re-signed keys.
    EXPECT_TRUE(std::filesystem::exists(vizinho));
    // A re-signed document is no longer a candidate, so every store's list ends empty.
    for (int loja : kLojas) EXPECT_TRUE(Candidatas(loja).empty()) << loja;
}

TEST_F(ReassinaturaDemoTest, BeforeTheTechnicalNoteThePlainSignatureHasNoQrCode) {
    // Writes a date far ahead into the ini. Under it the run signs without the QR-Code block,
    // which ConferirReassinada checks with comQRCode false.
    EscreverIni("31/12/2099");
    const auto antes = Preparar();
    ASSERT_FALSE(antes.empty());
    // Only the first candidate, re-signed in its own store.
    std::vector<TCandidato> uma{antes.front().linha};
    const auto resumo = Reassinar(antes.front().filial, uma);
    ASSERT_TRUE(resumo.TodasReassinadas()) << Motivos(resumo);
    ConferirReassinada(antes.front(), false);
}

TEST_F(ReassinaturaDemoTest, OnlyMarkedRowsAreTouched) {
    auto linhas = Candidatas(3);
    ASSERT_GE(linhas.size(), 2u);
    // Only the second row is marked; with somenteMarcadas true, the other rows are left alone.
    linhas[1].Marcado = "S";
    // The certificate check and the signatures share one opening of the
    // PKCS#12, and a later run opens it no more.
    auto& certificados = componente::CacheDoProcesso();
    // The cache is shared by the whole process, so openings are measured as a difference, since
    // earlier tests may already have opened the certificate.
    const std::size_t aberturas = certificados.Aberturas();
    const auto resumo = Reassinar(3, linhas, true);
    ASSERT_EQ(resumo.Notas.size(), 1u);
    EXPECT_EQ(resumo.Notas[0].NotaFiscalId, linhas[1].NotaFiscalId);
    EXPECT_LE(certificados.Aberturas() - aberturas, 1u);
    const auto depois = Candidatas(3);
    // Exactly one candidate left the list, and it is the marked one.
    EXPECT_EQ(depois.size(), linhas.size() - 1);
    for (const auto& c : depois) EXPECT_NE(c.NotaFiscalId, linhas[1].NotaFiscalId);

    const std::size_t antesSegunda = certificados.Aberturas();
    auto outra = depois;
    // A second run marks another row; the cache already holds the certificate, so the count must
    // not move.
    outra[0].Marcado = "S";
    ASSERT_TRUE(Reassinar(3, outra, true).TodasReassinadas());
    EXPECT_EQ(certificados.Aberturas(), antesSegunda);
}

// A block of five where the second has an item whose product no longer
// exists and the fourth an unreadable stored XML: the first, third and fifth
// are re-signed, the two others reported and untouched (their backup files
// still there), one output line per candidate, and the run log matches the
// database.
TEST_F(ReassinaturaDemoTest, FiveDocumentsTheSecondAndFourthBadTheOthersResigned) {
    // Two copies of document 101 give branch 3 the five candidates the assertion below needs.
    ClonarDocumento(101, 201);
    ClonarDocumento(101, 202);
    const auto antes = Preparar();
    std::vector<Antes> loja;
    for (const auto& a : antes)
        if (a.filial == 3) loja.push_back(a);
    ASSERT_EQ(loja.size(), 5u);
    // Restricts a statement to candidate i of branch 3.
    auto onde = [&](std::size_t i) {
        return " where nota_fiscal_id = " + std::to_string(loja[i].linha.NotaFiscalId) +
               " and filial_id = 3";
    };
    // Points the first live item of the second document at a product id that matches no product.
    banco_->Executar("update nota_fiscal_item set produto_id = 999999" + onde(1) +
                     " and apagado <> 'S' and num_item = 1");
    // An unclosed CPF element makes the fourth document's stored XML unparsable.
    banco_->Executar("update xml_nfe set xml = '<NFe><infNFe Id=\"x\"><dest><CPF>123</dest>'" +
                     onde(3));
    // Joins status, key, CNPJ, digest, the XML's md5 and the send return code, so any write to the
    // document changes the string.
    auto estado = [&](std::size_t i) {
        return Valor(
                   "select concat_ws('|', status_nfe, chave, cnpj_emit, ifnull(digest_value, "
                   "'-')) from nota_fiscal" +
                   onde(i)) +
               Valor("select ifnull(md5(xml), '-') from xml_nfe" + onde(i)) +
               Valor("select cod_retorno_sefaz from nota_fiscal_status_envio" + onde(i));
    };
    const std::string antes1 = estado(1), antes3 = estado(3);

    std::ostringstream saida, erros;
    // The same entry point as the command line, with DoAmbiente building the real steps.
    const int codigo =
        ExecutarLinhaComando({"--filial", "3", "--de", "01/01/2000", "--ate", "31/12/2099"}, saida,
                             erros, &TFabricaPassosNotaBanco::DoAmbiente);
    EXPECT_EQ(codigo, kSaidaNaoReassinadas) << erros.str();
    std::vector<std::string> linhas;
    std::istringstream in(saida.str());
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    // Five document lines plus the summary, in candidate order.
    ASSERT_EQ(linhas.size(), 6u) << saida.str();
    // Positions follow candidate order, so linhas[i] and loja[i] are the same document.
    for (std::size_t i : {0U, 2U, 4U}) {
        EXPECT_NE(linhas[i].find("\treassinada\t"), std::string::npos) << linhas[i];
        ConferirReassinada(loja[i], true);
    }
    EXPECT_EQ(linhas[1].rfind(loja[1].linha.Chave + "\tnão reassinada\t", 0), 0u) << linhas[1];
    EXPECT_NE(linhas[1].find("sem produto"), std::string::npos) << linhas[1];
    EXPECT_EQ(linhas[3].rfind(loja[3].linha.Chave + "\tnão reassinada\t", 0), 0u) << linhas[3];
    EXPECT_NE(linhas[3].find("ilegível"), std::string::npos) << linhas[3];
    // The summary says what the run wrote.
    EXPECT_EQ(linhas[5], "Reassinadas: 3; não reassinadas: 2 (leiaute 3.10, QR-Code 1.00)");
    EXPECT_EQ(estado(1), antes1);
    EXPECT_EQ(estado(3), antes3);
    EXPECT_TRUE(std::filesystem::exists(loja[1].backup));
    EXPECT_TRUE(std::filesystem::exists(loja[3].backup));

    // The log's last line, document by document, against the database.
    std::ifstream log(amb_.app.Caminho() / "reassinar-nfce.log");
    std::string ultima;
    // The log is appended once per run, so its last line is this run's.
    for (std::string l; std::getline(log, l);) ultima = l;
    EXPECT_NE(ultima.find("\"filial\":3"), std::string::npos) << ultima;
    // The period given as day/month/year is logged as ISO dates.
    EXPECT_NE(ultima.find("\"periodo\":{\"de\":\"2000-01-01\",\"ate\":\"2099-12-31\""),
              std::string::npos)
        << ultima;
    for (std::size_t i = 0; i < loja.size(); ++i) {
        const std::string id = "{\"id\":" + std::to_string(loja[i].linha.NotaFiscalId) + ",";
        const auto inicio = ultima.find(id);
        ASSERT_NE(inicio, std::string::npos) << id;
        // Cuts from the document's {"id":N, to its first '}'. This works because a document object
        // without a send answer holds no nested object.
        const std::string doc = ultima.substr(inicio, ultima.find('}', inicio) - inicio);
        const std::string chave = Valor("select chave from nota_fiscal" + onde(i));
        // A document never signed has no digest; ifnull makes it compare as an empty string.
        const std::string digest =
            Valor("select ifnull(digest_value, '') from nota_fiscal" + onde(i));
        EXPECT_NE(doc.find("\"chave_antes\":\"" + loja[i].linha.Chave + "\""), std::string::npos)
            << doc;
        EXPECT_NE(doc.find("\"chave_depois\":\"" + chave + "\""), std::string::npos) << doc;
        EXPECT_NE(doc.find("\"digest_depois\":\"" + digest + "\""), std::string::npos) << doc;
        // Even positions (0, 2, 4) were re-signed, odd ones (1 and 3) were not.
        EXPECT_NE(
            doc.find(i % 2 ? "\"desfecho\":\"não reassinada\"" : "\"desfecho\":\"reassinada\""),
            std::string::npos)
            << doc;
    }
}

// The fixed fiscal operation that decides whether the retained ST values are
// written is the re-signed branch's, not the installation's (branch 1).
TEST_F(ReassinaturaDemoTest, TheFixedOperationIsTheDocumentsBranchs) {
    // Both documents hold lines with retained ST (CST 60).
    const std::pair<int, bool> casos[] = {{101, true}, {103, false}};
    // 101 runs first with the demo's fixed operations in place. The table is replaced only before
    // 103, so 101's result does not see the change.
    for (const auto& [id, daLoja] : casos) {
        SCOPED_TRACE(id);
        // Leaves one fixed operation, for branch 1 only, so branch 3 has none.
        if (!daLoja)
            banco_->Executar(
                "delete from operacoes_fiscais_fixas; insert into operacoes_fiscais_fixas "
                "(filial_id, operacao_interna_id, operacoes_fiscais_id) values (1, 15, 1)");
        std::vector<TCandidato> uma;
        for (const auto& c : Candidatas(3))
            if (c.NotaFiscalId == id) uma.push_back(c);
        ASSERT_EQ(uma.size(), 1u);
        const auto resumo = Reassinar(3, uma);
        ASSERT_TRUE(resumo.TodasReassinadas()) << Motivos(resumo);
        const std::string xml =
            Valor("select xml from xml_nfe where nota_fiscal_id = " + std::to_string(id));
        // vICMSSTRet is written only when the re-signed branch's own fixed operation exists.
        EXPECT_EQ(xml.find("<vICMSSTRet>") != std::string::npos, daLoja) << xml;
    }
}

}  // namespace
}  // namespace zel
