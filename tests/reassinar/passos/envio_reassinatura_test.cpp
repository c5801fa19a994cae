// Re-sign and send over the demo installation: the real document steps, the
// stores' own emission services talking SOAP over real mutual TLS to the
// stand-in authority on a loopback port, and the answers stored by the
// authority-return update, read back from the database afterwards. Store 3
// writes layout 3.10, store 4 layout 4.00 with QR code 3.00.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "demo_reassinatura.h"
#include "emission/componente/certificados_teste.h"
#include "linha_comando.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"
#include "reassinar/reassinador.h"
#include "support/autoridade_simulada.h"
#include "support/pki_de_teste.h"

namespace zel {
namespace {

using C = teste::AutoridadeSimulada::Cenario;
using D = TResultadoNota::Desfecho;
using E = TEnvioNota::Desfecho;

class EnvioReassinaturaTest : public teste::DemoReassinaturaTest {
  protected:
    // One stand-in for the suite: the server's certificate from the test CA,
    // the stores' (self-signed) certificate as the only accepted client.
    static void SetUpTestSuite() {
        const auto& pki = teste::PkiDeTeste::Obter();
        autoridade_ = std::make_unique<teste::AutoridadeSimulada>(teste::AutoridadeSimulada::Opcoes{
            pki.servidorPem, pki.servidorChave, teste::CertificadosDeTeste::Obter().certPem,
            ZEL_ESQUEMAS_TESTE});
    }
    static void TearDownTestSuite() { autoridade_.reset(); }

    void SetUp() override {
        teste::DemoReassinaturaTest::SetUp();
        autoridade_->DefinirCenario(C::kNormal);
        EscreverIniEnvio(true, teste::PkiDeTeste::Obter().caPem.string());
    }

    void EscreverIniEnvio(bool transmitir, const std::string& ca) const {
        std::ofstream(amb_.app.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=1\r\n"
            << "[pastas]\r\nraiz_windows=" << raiz_.Caminho().string() << "\r\n"
            << "[nfe]\r\ndata_nt_2015_002=08/12/2015\r\n"
            << "servidor_sntp=127.0.0.1:9\r\ntempo_limite_sntp_ms=50\r\n"
            << "transmitir_sefaz=" << (transmitir ? "1" : "0") << "\r\nca_autoridade=" << ca
            << "\r\nendereco_ws=" << autoridade_->Endereco() << "\r\ntempo_limite_ws_ms=5000\r\n"
            << "[nfe_filial_4]\r\nversao_layout=4.00\r\nversao_qrcode=300\r\n";
    }

    TResumoReassinatura ReassinarEEnviar(int loja, const std::vector<TCandidato>& linhas) {
        TFabricaPassosNotaBanco fabrica(1, nullptr);
        TReassinador::Opcoes opcoes;
        opcoes.Enviar = true;
        opcoes.SemLog = true;
        TReassinador reassinador(fabrica, opcoes);
        return reassinador.Reassinar(linhas, false, loja, nullptr);
    }

    std::string Da(int id, const std::string& coluna, const std::string& tabela = "nota_fiscal") {
        return Valor("select " + coluna + " from " + tabela +
                     " where nota_fiscal_id = " + std::to_string(id));
    }

    static bool Listada(const std::vector<TCandidato>& lista, int id) {
        for (const auto& c : lista)
            if (c.NotaFiscalId == id) return true;
        return false;
    }

    static std::unique_ptr<teste::AutoridadeSimulada> autoridade_;
};
std::unique_ptr<teste::AutoridadeSimulada> EnvioReassinaturaTest::autoridade_;

// Each scenario of the authority over every candidate of both stores (both
// layouts), each on a fresh demo: what the summary says and what the
// database holds afterwards.
struct CenarioEnvio {
    const char* nome;
    C cenario;
    int cStat;
    const char* motivo;
    E esperado;
};
const CenarioEnvio kCenarios[] = {
    {"autorizada", C::kNormal, 0, "", E::Autorizada},
    {"rejeitada", C::kRejeicao, 539,
     "Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso", E::Rejeitada},
    {"conexao_caida", C::kConexaoCaida, 0, "", E::NaoEnviada},
    {"pagina_html", C::kPaginaHtml, 0, "", E::NaoEnviada},
};

class EnvioPorCenarioTest : public EnvioReassinaturaTest,
                            public ::testing::WithParamInterface<CenarioEnvio> {};

TEST_P(EnvioPorCenarioTest, EachAnswerIsStoredAsTheReturnUpdateWritesIt) {
    const CenarioEnvio& c = GetParam();
    {
        autoridade_->DefinirCenario(c.cenario, c.cStat, c.motivo);
        for (int loja : kLojas) {
            SCOPED_TRACE(loja);
            const auto candidatas = Candidatas(loja);
            ASSERT_FALSE(candidatas.empty());
            const auto resumo = ReassinarEEnviar(loja, candidatas);
            ASSERT_TRUE(resumo.TodasReassinadas()) << resumo.Texto();
            EXPECT_TRUE(resumo.Enviou);
            const auto depois = Candidatas(loja);
            for (std::size_t i = 0; i < resumo.Notas.size(); ++i) {
                const auto& n = resumo.Notas[i];
                SCOPED_TRACE(n.NotaFiscalId);
                ASSERT_TRUE(n.Envio.has_value());
                // After the first document without an answer the rest wait for the suite.
                const bool suspensa = c.esperado == E::NaoEnviada && i > 0;
                EXPECT_EQ(n.Envio->Resultado, c.esperado) << n.Envio->Motivo;
                const int id = n.NotaFiscalId;
                const std::string xml = Da(id, "xml", "xml_nfe");
                const std::string leiaute = loja == 4 ? "4.00" : "3.10";
                switch (c.esperado) {
                    case E::Autorizada:
                        EXPECT_EQ(Da(id, "status_nfe"), "P");
                        EXPECT_EQ(Da(id, "proto_nfe"), n.Envio->Protocolo);
                        EXPECT_EQ(n.Envio->Protocolo.size(), 15u);
                        EXPECT_NE(Da(id, "data_protocolo"), "");
                        EXPECT_EQ(xml.rfind("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                            "versao=\"" +
                                                leiaute + "\"><NFe",
                                            0),
                                  0u)
                            << xml.substr(0, 120);
                        EXPECT_NE(xml.find("<nProt>" + n.Envio->Protocolo + "</nProt>"),
                                  std::string::npos);
                        EXPECT_NE(xml.find("<chNFe>" + n.Chave + "</chNFe>"), std::string::npos);
                        EXPECT_EQ(Da(id, "cod_retorno_sefaz", "nota_fiscal_status_envio"), "100");
                        EXPECT_FALSE(Listada(depois, id));
                        break;
                    case E::Rejeitada:
                        EXPECT_EQ(Da(id, "status_nfe"), "R");
                        EXPECT_EQ(Da(id, "cod_retorno_sefaz", "nota_fiscal_status_envio"), "539");
                        EXPECT_EQ(Da(id, "msg_retorno_sefaz", "nota_fiscal_status_envio"),
                                  c.motivo);
                        EXPECT_EQ(DescreverEnvio(*n.Envio), "539 - " + std::string(c.motivo));
                        // Listed again, under the key it now carries, with the re-signed XML.
                        EXPECT_TRUE(Listada(depois, id));
                        EXPECT_EQ(Da(id, "chave"), n.Chave);
                        EXPECT_EQ(xml.find("<nfeProc"), std::string::npos);
                        EXPECT_NE(xml.find("<infNFe versao=\"" + leiaute + "\""),
                                  std::string::npos);
                        break;
                    default:
                        EXPECT_EQ(Da(id, "status_nfe"), "E");
                        EXPECT_EQ(Da(id, "proto_nfe"), "");
                        EXPECT_EQ(Da(id, "cod_retorno_sefaz", "nota_fiscal_status_envio"), "0");
                        EXPECT_EQ(xml.find("<nfeProc"), std::string::npos);
                        EXPECT_FALSE(Listada(depois, id));
                        EXPECT_EQ(n.Envio->Motivo.rfind("envio suspenso", 0) == 0, suspensa)
                            << n.Envio->Motivo;
                        break;
                }
            }
            const std::string texto = resumo.Texto();
            EXPECT_NE(texto.find(c.esperado == E::Autorizada ? "Autorizadas pela SEFAZ: "
                                                             : "Autorizadas pela SEFAZ: 0"),
                      std::string::npos)
                << texto;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cenarios, EnvioPorCenarioTest, ::testing::ValuesIn(kCenarios),
                         [](const auto& p) { return std::string(p.param.nome); });

// One run that meets the three answers, through reassinar-nfce --enviar: one
// line per candidate with the authority's answer, the summary's counts, a
// non-zero exit, and the rejected document listed again with its reason.
TEST_F(EnvioReassinaturaTest, TheCommandLineReportsEachAnswerOnItsLine) {
    ClonarDocumento(101, 201);
    const auto candidatas = Candidatas(3);
    ASSERT_GE(candidatas.size(), 4u);
    // In list order: authorised, rejected, dropped, then the rest is not sent.
    auto numero = [&](std::size_t i) { return std::to_string(candidatas[i].NumNota); };
    // (The results keep the authority's reason without accents.)
    autoridade_->DefinirCenarioDoNumero(numero(1), C::kRejeicao, 225,
                                        "Rejeição: Falha no Schema XML do lote de NFe");
    autoridade_->DefinirCenarioDoNumero(numero(2), C::kConexaoCaida);

    std::ostringstream saida, erros;
    const int codigo = ExecutarLinhaComando(
        {"--filial", "3", "--de", "01/01/2000", "--ate", "31/12/2099", "--enviar"}, saida, erros,
        &TFabricaPassosNotaBanco::DoAmbiente);
    EXPECT_EQ(codigo, kSaidaNaoReassinadas) << erros.str();
    std::vector<std::string> linhas;
    std::istringstream in(saida.str());
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    ASSERT_EQ(linhas.size(), candidatas.size() + 1) << saida.str();
    auto campos = [](const std::string& l) {
        std::vector<std::string> r;
        std::size_t i = 0;
        for (std::size_t t; (t = l.find('\t', i)) != std::string::npos; i = t + 1)
            r.push_back(l.substr(i, t - i));
        r.push_back(l.substr(i));
        return r;
    };
    struct Esperado {
        const char* desfecho;
        const char* motivo;  // a pattern of the whole reason
    };
    const std::vector<Esperado> esperados = {
        {"reassinada, autorizada", "protocolo 1[0-9]{14}"},
        {"reassinada, rejeitada", "225 - Rejeicao: Falha no Schema XML do lote de NFe"},
        // The component's code of a call without an answer, and its cause.
        {"reassinada, não enviada", "5[0-9]{3} - .+"},
        {"reassinada, não enviada",
         "envio suspenso \\(falha no envio de [0-9]{44}: 5[0-9]{3} - .+\\)"},
    };
    for (std::size_t i = 0; i < candidatas.size(); ++i) {
        SCOPED_TRACE(linhas[i]);
        const auto f = campos(linhas[i]);
        ASSERT_EQ(f.size(), 3u);
        const auto& e = esperados[std::min(i, esperados.size() - 1)];
        EXPECT_EQ(f[1], e.desfecho);
        EXPECT_TRUE(std::regex_match(f[2], std::regex(e.motivo))) << f[2];
    }
    const std::string n = std::to_string(candidatas.size());
    EXPECT_EQ(linhas.back(), "Reassinadas: " + n +
                                 "; não reassinadas: 0; autorizadas: 1; rejeitadas: 1; não "
                                 "enviadas: " +
                                 std::to_string(candidatas.size() - 2) +
                                 " (leiaute 3.10, QR-Code 1.00)");
    // The rejected one is a candidate again, with the authority's reason.
    const auto depois = Candidatas(3);
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_EQ(depois[0].NotaFiscalId, candidatas[1].NotaFiscalId);
    EXPECT_EQ(Da(depois[0].NotaFiscalId, "msg_retorno_sefaz", "nota_fiscal_status_envio"),
              "Rejeicao: Falha no Schema XML do lote de NFe");
    // The stand-in saw one batch per document it was sent, each valid and signed.
    int lotes = 0;
    for (const auto& p : autoridade_->Pedidos()) {
        if (p.raiz != "enviNFe") continue;
        ++lotes;
        EXPECT_EQ(p.erroEsquema, "");
        EXPECT_EQ(p.erroAssinatura, "");
        EXPECT_EQ(p.versao, "3.10");
        EXPECT_TRUE(p.cabecalho);
    }
    EXPECT_EQ(lotes, 3);
}

// Sending asked for with the transmission off or without the authorities'
// chain: the run stops before any document and says which setting.
TEST_F(EnvioReassinaturaTest, WithoutTransmissionOrChainTheRunStopsBeforeAnyDocument) {
    struct Caso {
        bool transmitir;
        std::string ca;
        const char* trecho;
    };
    const Caso casos[] = {{false, teste::PkiDeTeste::Obter().caPem.string(), "transmitir_sefaz=1"},
                          {true, "", "ca_autoridade"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.trecho);
        EscreverIniEnvio(c.transmitir, c.ca);
        const auto candidatas = Candidatas(3);
        const std::string antes = Valor("select md5(group_concat(xml)) from xml_nfe");
        const auto resumo = ReassinarEEnviar(3, candidatas);
        EXPECT_TRUE(resumo.Interrompida);
        EXPECT_NE(resumo.Erro.find(c.trecho), std::string::npos) << resumo.Erro;
        EXPECT_EQ(resumo.Contar(D::NaoProcessada), static_cast<int>(candidatas.size()));
        EXPECT_EQ(Valor("select md5(group_concat(xml)) from xml_nfe"), antes);
        EXPECT_EQ(Candidatas(3).size(), candidatas.size());
    }
}

}  // namespace
}  // namespace zel
