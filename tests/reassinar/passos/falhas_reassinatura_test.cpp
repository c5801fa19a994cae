// A document that fails at one step of the run, on the real layers: the
// documents before it keep their new state, the failed one is left listed
// as refused (never looking re-signed), and the report names it and why.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "demo_reassinatura.h"
#include "framework/db/conexao.h"
#include "reassinar/passos/gravacao_grupo.h"
#include "reassinar/reassinador.h"
#include "support/passos_roteirizados.h"

namespace zel {
namespace {

using D = TResultadoNota::Desfecho;

// The real steps under a script that injects its faults on the real
// layers: the XML of one document cut before our component signs it (the
// component's own refusal is what the run sees), the session killed before
// a write.
class FabricaRoteirizadaReal : public TFabricaPassosNotaBanco {
  public:
    FabricaRoteirizadaReal() : TFabricaPassosNotaBanco(1, nullptr) {}
    // The XML of this document reaches the signature cut in half.
    explicit FabricaRoteirizadaReal(int alvo) : FabricaRoteirizadaReal() {
        roteiro.falhas[alvo] = teste::RoteiroPassos::Falha::XmlCortado;
    }
    std::unique_ptr<IPassosNota> Criar(int filial) override {
        return std::make_unique<teste::PassosRoteirizados>(roteiro,
                                                           TFabricaPassosNotaBanco::Criar(filial));
    }
    teste::RoteiroPassos roteiro;
};

class FalhasReassinaturaTest : public teste::DemoReassinaturaTest {
  protected:
    void SetUp() override {
        DemoReassinaturaTest::SetUp();
        linhas_ = Candidatas(3);
        ASSERT_GE(linhas_.size(), 3u) << "store 3 of the demo needs three candidates";
    }
    int Id(std::size_t i) const { return linhas_[i].NotaFiscalId; }
    std::string Onde(std::size_t i) const {
        return " where nota_fiscal_id = " + std::to_string(Id(i)) + " and filial_id = 3";
    }
    bool Listada(std::size_t i) const {
        for (const auto& c : Candidatas(3))
            if (c.NotaFiscalId == Id(i)) return true;
        return false;
    }
    // The row as a re-sign would change it.
    std::string Estado(std::size_t i) const {
        return Valor(
                   "select concat_ws('|', status_nfe, chave, cnpj_emit, ifnull(digest_value, "
                   "'-')) from nota_fiscal" +
                   Onde(i)) +
               "|" + Valor("select count(*) from xml_nfe" + Onde(i)) + "|" +
               Valor("select ifnull(md5(xml), '-') from xml_nfe" + Onde(i)) + "|" +
               Valor("select cod_retorno_sefaz from nota_fiscal_status_envio" + Onde(i));
    }
    TResumoReassinatura Reassinar(IFabricaPassosNota& fabrica) {
        TReassinador r(fabrica, {});
        return r.Reassinar(linhas_, false, 3, nullptr);
    }
    const TResultadoNota& Nota(const TResumoReassinatura& r, std::size_t i) const {
        for (const auto& n : r.Notas)
            if (n.NotaFiscalId == Id(i)) return n;
        throw std::runtime_error("document not in the report");
    }

    std::vector<TCandidato> linhas_;
};

// Generation, the new key and the signature: the document is not written and
// the run goes on with the next one.
struct FalhaDePasso {
    const char* nome;
    const char* preparo;  // SQL that spoils the second document ("%d": its id), if any
    bool assinaturaRecusada;
    const char* motivo;  // part of the reason reported
    bool continuaListada = true;
};

class FalhaDePassoTest : public FalhasReassinaturaTest,
                         public ::testing::WithParamInterface<FalhaDePasso> {};

TEST_P(FalhaDePassoTest, TheDocumentStaysRefusedAndTheRunGoesOn) {
    const auto& c = GetParam();
    // The plain signature: its refusal is answered, not raised.
    if (c.assinaturaRecusada) EscreverIni("31/12/2099");
    if (*c.preparo) {
        char sql[512];
        std::snprintf(sql, sizeof sql, c.preparo, Id(1), Id(1));
        banco_->Executar(sql);
    }
    const std::string antes = Estado(1);
    FabricaRoteirizadaReal fabrica;
    if (c.assinaturaRecusada)
        fabrica.roteiro.falhas[Id(1)] = teste::RoteiroPassos::Falha::XmlCortado;
    const auto resumo = Reassinar(fabrica);
    EXPECT_FALSE(resumo.Interrompida);
    EXPECT_EQ(Nota(resumo, 0).Resultado, D::Reassinada) << Nota(resumo, 0).Motivo;
    EXPECT_EQ(Nota(resumo, 1).Resultado, D::NaoReassinada);
    EXPECT_NE(Nota(resumo, 1).Motivo.find(c.motivo), std::string::npos) << Nota(resumo, 1).Motivo;
    EXPECT_EQ(Nota(resumo, 2).Resultado, D::Reassinada) << Nota(resumo, 2).Motivo;
    EXPECT_EQ(Estado(1), antes);
    EXPECT_EQ(Listada(1), c.continuaListada);
    EXPECT_FALSE(Listada(0));
    EXPECT_FALSE(Listada(2));
}

INSTANTIATE_TEST_SUITE_P(
    Passos, FalhaDePassoTest,
    ::testing::Values(
        FalhaDePasso{"geracao",
                     "update nota_fiscal_item set st = 'X', csosn = 'X', origem = 'X' "
                     "where nota_fiscal_id = %d and filial_id = 3",
                     false, "não é um valor inteiro válido"},
        // A former CNPJ needs a new key; a series that is not a number gets none.
        FalhaDePasso{"nova_chave",
                     "update nota_fiscal set cnpj_emit = '11111111000191', serie = 'X' "
                     "where nota_fiscal_id = %d and filial_id = 3",
                     false, "nova chave de acesso não obtida"},
        FalhaDePasso{"assinatura", "", true, "assinatura: "},
        // The stored XML names the consumer: without it the document is not
        // re-signed (never silently without its dest).
        FalhaDePasso{"xml_ausente",
                     "delete from xml_nfe where nota_fiscal_id = %d and filial_id = 3", false,
                     "XML armazenado do documento não encontrado"},
        FalhaDePasso{"xml_ilegivel",
                     "update xml_nfe set xml = '<NFe><infNFe><dest><CPF>1' where "
                     "nota_fiscal_id = %d and filial_id = 3",
                     false, "XML armazenado do documento ilegível"},
        // A product that no longer exists.
        FalhaDePasso{"produto_ausente",
                     "update nota_fiscal_item set produto_id = 999999 where nota_fiscal_id = "
                     "%d and filial_id = 3",
                     false, "sem produto"},
        // A former CNPJ with a generation that fails: the new key and
        // emitter are never written.
        FalhaDePasso{"nova_chave_sem_xml",
                     "update nota_fiscal set cnpj_emit = '11111111000191' where "
                     "nota_fiscal_id = %d and filial_id = 3; update nota_fiscal_item set st = "
                     "'X', csosn = 'X', origem = 'X' where nota_fiscal_id = %d and filial_id = 3",
                     false, "não é um valor inteiro válido"},
        // Changed since the search: left alone.
        FalhaDePasso{"autorizada_desde_a_pesquisa",
                     "update nota_fiscal set status_nfe = 'A' where nota_fiscal_id = %d and "
                     "filial_id = 3",
                     false, "alterado desde a pesquisa", false},
        FalhaDePasso{"cancelada_desde_a_pesquisa",
                     "update nota_fiscal set cancelada = 'S' where nota_fiscal_id = %d and "
                     "filial_id = 3",
                     false, "alterado desde a pesquisa", false},
        FalhaDePasso{"outra_chave_desde_a_pesquisa",
                     "update nota_fiscal set chave = concat(left(chave, 43), if(right(chave, 1) "
                     "= '0', '1', '0')) where nota_fiscal_id = %d and filial_id = 3",
                     false, "alterado desde a pesquisa", true}),
    [](const ::testing::TestParamInfo<FalhaDePasso>& p) { return std::string(p.param.nome); });

// With the QR code a refusal of the component is that document's failure
// too: it stays listed and the run goes on.
TEST_F(FalhasReassinaturaTest, ARefusedQrCodeSignatureIsThatDocumentsFailure) {
    FabricaRoteirizadaReal fabrica(Id(1));
    const std::string antes = Estado(1);
    const auto resumo = Reassinar(fabrica);
    EXPECT_FALSE(resumo.Interrompida);
    ASSERT_EQ(resumo.Notas.size(), 3u);
    EXPECT_EQ(Nota(resumo, 1).Resultado, D::NaoReassinada);
    EXPECT_EQ(Nota(resumo, 1).Motivo.rfind("assinatura: ", 0), 0u) << Nota(resumo, 1).Motivo;
    EXPECT_EQ(Nota(resumo, 2).Resultado, D::Reassinada) << Nota(resumo, 2).Motivo;
    EXPECT_TRUE(Listada(1));
    EXPECT_EQ(Estado(1), antes);
}

// Each write of a re-sign failing in turn for the second document: the run
// ends there, the first keeps its new state, the third is untouched, and the
// second is still listed for another run.
struct FalhaDeGravacao {
    const char* nome;
    const char* gatilho;  // %d: the document id
};

// The same faults on tables that hold transactions and on tables that do
// not (MyISAM): every document ends either re-signed or listed with its
// refusal intact.
class FalhaDeGravacaoTest
    : public FalhasReassinaturaTest,
      public ::testing::WithParamInterface<std::tuple<FalhaDeGravacao, const char*>> {};

TEST_P(FalhaDeGravacaoTest, TheRunEndsThereWithTheDocumentStillListed) {
    const auto& [falha, motor] = GetParam();
    banco_->Executar(std::string("alter table nota_fiscal engine = ") + motor +
                     "; alter table xml_nfe engine = " + motor +
                     "; alter table nota_fiscal_status_envio engine = " + motor);
    char gatilho[512];
    std::snprintf(gatilho, sizeof gatilho, falha.gatilho, Id(1));
    banco_->Executar(gatilho);
    const std::string terceiro = Estado(2);
    const std::string recusa = Valor(
        "select concat_ws('|', cod_retorno_sefaz, msg_retorno_sefaz) from "
        "nota_fiscal_status_envio" +
        Onde(1));
    TFabricaPassosNotaBanco fabrica(1, nullptr);
    const auto resumo = Reassinar(fabrica);
    EXPECT_TRUE(resumo.Interrompida);
    ASSERT_EQ(resumo.Notas.size(), 3u);
    EXPECT_EQ(Nota(resumo, 0).Resultado, D::Reassinada) << Nota(resumo, 0).Motivo;
    EXPECT_EQ(Nota(resumo, 1).Resultado, D::Interrompida);
    EXPECT_EQ(Nota(resumo, 2).Resultado, D::NaoProcessada);
    EXPECT_NE(Nota(resumo, 1).Motivo.find("falha simulada de gravação"), std::string::npos)
        << Nota(resumo, 1).Motivo;
    EXPECT_FALSE(Listada(0));
    EXPECT_TRUE(Listada(1));
    EXPECT_EQ(Valor("select concat_ws('|', cod_retorno_sefaz, msg_retorno_sefaz) from "
                    "nota_fiscal_status_envio" +
                    Onde(1)),
              recusa);
    EXPECT_EQ(Estado(2), terceiro);
    const bool transacional = std::string(motor) == "InnoDB";
    EXPECT_EQ(std::any_of(resumo.Avisos.begin(), resumo.Avisos.end(),
                          [](const std::string& a) { return a.find("um a um") != a.npos; }),
              !transacional);
}

INSTANTIATE_TEST_SUITE_P(
    Gravacoes, FalhaDeGravacaoTest,
    ::testing::Combine(
        ::testing::Values(
            FalhaDeGravacao{"status_e_digest",
                            "create trigger falha before update on nota_fiscal for each row "
                            "if new.nota_fiscal_id = %d and not (new.digest_value <=> "
                            "old.digest_value) then signal sqlstate '45000' set message_text = "
                            "'falha simulada de gravação'; end if"},
            FalhaDeGravacao{"xml",
                            "create trigger falha before insert on xml_nfe for each row "
                            "if new.nota_fiscal_id = %d then signal sqlstate '45000' set "
                            "message_text = 'falha simulada de gravação'; end if"},
            FalhaDeGravacao{"recusa",
                            "create trigger falha before update on nota_fiscal_status_envio for "
                            "each row if new.nota_fiscal_id = %d then signal sqlstate '45000' set "
                            "message_text = 'falha simulada de gravação'; end if"}),
        ::testing::Values("InnoDB", "MyISAM")),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).nome) + "_" + std::get<1>(p.param);
    });

// A group is written in one transaction: a document that cannot be written
// leaves every row of the group as it was; a document that changed since it
// was loaded is answered "alterada", nothing of it written, and the others
// are written.
TEST_F(FalhasReassinaturaTest, AGroupIsWrittenWholeOrNotAtAll) {
    const std::string xml = "<NFe>Farmácia São João — ação</NFe>";
    auto pronta = [&](std::size_t i, std::string x) {
        return TNotaPronta{Id(i),        linhas_[i].Chave, linhas_[i].Chave,
                           std::nullopt, "digest",         std::move(x)};
    };
    const std::string antes0 = Estado(0), antes1 = Estado(1);
    EXPECT_ANY_THROW(
        GravarGrupoReassinadas(3, {pronta(0, xml), pronta(1, "<NFe>\xF0\x9F\x98\x80</NFe>")}));
    EXPECT_EQ(Estado(0), antes0);
    banco_->Executar(
        "create trigger falha before insert on xml_nfe for each row if new.nota_fiscal_id = " +
        std::to_string(Id(1)) +
        " then signal sqlstate '45000' set message_text = 'falha simulada'; end if");
    EXPECT_ANY_THROW(GravarGrupoReassinadas(3, {pronta(0, xml), pronta(1, xml)}));
    EXPECT_EQ(Estado(0), antes0);
    EXPECT_EQ(Estado(1), antes1);
    banco_->Executar("drop trigger falha");

    auto outraChave = pronta(1, xml);
    outraChave.ChaveAnterior = std::string(44, '9');
    auto semLinha = pronta(0, xml);
    semLinha.NotaFiscalId = 999999;
    const auto r = GravarGrupoReassinadas(3, {pronta(0, xml), outraChave, semLinha});
    EXPECT_EQ(r, (std::vector<TGravacaoNota>{TGravacaoNota::Gravada, TGravacaoNota::Alterada,
                                             TGravacaoNota::Alterada}));
    EXPECT_EQ(Estado(1), antes1);
    EXPECT_EQ(Valor("select concat_ws('|', status_nfe, digest_value) from nota_fiscal" + Onde(0)),
              "E|digest");
    EXPECT_EQ(Valor("select convert(xml using utf8mb4) from xml_nfe" + Onde(0)), xml);
    EXPECT_EQ(Valor("select cod_retorno_sefaz from nota_fiscal_status_envio" + Onde(0)), "0");
    EXPECT_FALSE(Listada(0));
}

// One run per branch: while another session holds the branch, a run says
// who and touches nothing.
TEST_F(FalhasReassinaturaTest, ASecondRunOverTheSameBranchSaysWhoHoldsItAndStops) {
    Conexao outra;
    outra.Conectar(dmGerente().DBLocal().Dados());
    outra.Abrir("select get_lock('reassinar_nfce_filial_3', 0) as ok");
    const std::string antes = Estado(0) + Estado(1) + Estado(2);
    TFabricaPassosNotaBanco fabrica(1, nullptr);
    auto resumo = Reassinar(fabrica);
    EXPECT_TRUE(resumo.Interrompida);
    EXPECT_NE(resumo.Erro.find("já está sendo reassinada por outra execução (sessão "),
              std::string::npos)
        << resumo.Erro;
    EXPECT_EQ(resumo.Contar(D::NaoProcessada), 3);
    EXPECT_EQ(Estado(0) + Estado(1) + Estado(2), antes);
    // Freed: the next run goes, and frees it in turn.
    outra.Abrir("select release_lock('reassinar_nfce_filial_3') as ok");
    resumo = Reassinar(fabrica);
    EXPECT_TRUE(resumo.TodasReassinadas()) << resumo.Texto();
    auto livre = outra.Abrir("select is_free_lock('reassinar_nfce_filial_3') as livre");
    EXPECT_EQ(livre->AsString("livre"), "1");
}

// The run's session killed before a group is written: it is made again once
// and the group written.
TEST_F(FalhasReassinaturaTest, ASessionLostBeforeAGroupIsMadeAgainOnce) {
    FabricaRoteirizadaReal fabrica;
    bool derrubada = false;
    fabrica.roteiro.aoGravar = [&derrubada](const std::vector<TNotaPronta>&) {
        if (std::exchange(derrubada, true)) return;
        auto id = dmGerente().DBLocal().Abrir("select connection_id() as id");
        Conexao outra;
        outra.Conectar(dmGerente().DBLocal().Dados());
        outra.Executar("kill connection " + id->AsString("id"));
    };
    const auto resumo = Reassinar(fabrica);
    EXPECT_TRUE(resumo.TodasReassinadas()) << resumo.Texto();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Listada(i));
}

// A server whose packet limit is below a group of documents: groups are
// sized under it and every document is written.
TEST_F(FalhasReassinaturaTest, GroupsStayUnderTheServersPacketLimit) {
    banco_->Executar("set global max_allowed_packet = 16384");
    struct Volta {
        teste::BancoDeTeste& b;
        ~Volta() { b.Executar("set global max_allowed_packet = default"); }
    } volta{*banco_};
    DefinirDmGerente(nullptr);
    ASSERT_TRUE(dmGerente().Conectar());
    TFabricaPassosNotaBanco fabrica(1, nullptr);
    const auto resumo = Reassinar(fabrica);
    EXPECT_TRUE(resumo.TodasReassinadas()) << resumo.Texto();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Listada(i));
}

}  // namespace
}  // namespace zel
