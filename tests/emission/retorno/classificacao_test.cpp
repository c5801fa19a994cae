/*
 * Checks, through a table of cases, how the return factory classifies each result family's raw
 * code into a TTipoRetornoEmissaoFiscal status. It also checks how the [venda] entries of
 * sistema_zel.ini force a send, cancellation, disablement or query result to a fixed status, code
 * and message. Each case rewrites the settings file through IniDeTeste and then builds its result
 * through the factory. TearDown releases the factory's providers after each test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "emission/retorno/retorno_emissao_fiscal_factory.h"
#include "ini_de_teste.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;
using F = TRetornoEmissaoFiscalFactory;

// The enumerator order must match the names in Nome, which are indexed by the enum's value.
enum class Familia {
    Envio,
    Cancelamento,
    Inutilizacao,
    Consulta,
    Status,
    Assinatura,
    Chave,
    Contingencia
};

const char* Nome(Familia f) {
    constexpr const char* kNomes[] = {"envio",  "cancelamento", "inutilizacao", "consulta",
                                      "status", "assinatura",   "chave",        "contingencia"};
    return kNomes[static_cast<int>(f)];
}

// Message passed to every builder; a result keeps it unless a forced answer replaces it.
constexpr const char* kOriginal = "resposta do componente";

// Builds the family's result through the factory, as the services do.
std::shared_ptr<IRetornoEmissaoFiscal> Construir(Familia f, int codigo) {
    // All families are built with the component provider.
    const int k = F::kProvedorComponente;
    switch (f) {
        case Familia::Envio:
            return F::CriarRetornoEnvio(k, {.codigo = codigo, .mensagem = kOriginal});
        case Familia::Cancelamento:
            return F::CriarRetornoCancelamento(k, {.codigo = codigo, .mensagem = kOriginal});
        case Familia::Inutilizacao:
            return F::CriarRetornoInutilizacao(k, {.codigo = codigo, .mensagem = kOriginal});
        case Familia::Consulta:
            return F::CriarRetornoConsulta(k, codigo, kOriginal, "", "");
        case Familia::Status:
            return F::CriarRetornoStatusServico(k, codigo, kOriginal);
        case Familia::Assinatura:
            return F::CriarRetornoComponente(k, codigo, kOriginal, "<x/>");
        case Familia::Chave:
            return F::CriarRetornoChaveAcesso(k, codigo, 0, kOriginal, "");
        case Familia::Contingencia:
            return F::CriarRetornoContingencia(k, {.codigo = codigo, .mensagem = kOriginal});
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return nullptr;
}

// One row: the family, the raw code, the venda/... settings, and what the
// result must say. An empty expected message means "the original one".
struct Caso {
    Familia familia;
    int codigo;
    std::string envio, canc, inut, consulta;
    T status;
    int codigoEsperado;
    // Defaults to the message given to the builder, so an unforced row need not repeat it.
    std::string mensagem = kOriginal;
};

// Printed with each failing expectation so the failing row can be identified.
std::ostream& operator<<(std::ostream& os, const Caso& c) {
    return os << Nome(c.familia) << " " << c.codigo << " envio='" << c.envio << "' canc='" << c.canc
              << "' inut='" << c.inut << "' consulta='" << c.consulta << "'";
}

// Message texts that forced answers are expected to carry.
const std::string kCertificado =
    "Causa provável: o certificado cliente: 1.não é ICP-Brasil; 2.fora do prazo de validade; "
    "3.revogado; 4.certificado cliente não confiável para o Web Service acessado, contatar a SEFAZ";
const std::string kTimeOut =
    "Causa provável: Time-Out, o WS não respondeu a solicitação no tempo estabelecido: [{1:0}]";
const std::string kNaoCatalogado = "Erro não catalogado";
const std::string kDataPosterior = "Data de emissão NF-e posterior a data de recebimento";
const std::string kAutoria = "Falha no reconhecimento da autoria ou integridade do arquivo digital";

// Examples of unforced send codes: 100 and 563 are success, 539 and 1000 rejection, 1001 and 0
// unclassified, 5000 and 7003 not sent. Forced values are matched ignoring case, but only whole
// names count: "REJEICAO99" forces nothing. In a family setting, plain REJEICAO can take its code
// from the send setting; cancellation REJEICAO with send REJEICAO999 gives 999. A family's own
// "REJEICAO999" gives 202.
const Caso kCasos[] = {
    // Sending, nothing forced: SEFAZ codes below 5000, component codes above.
    {Familia::Envio, 100, "", "", "", "", T::trefSucesso, 100},
    {Familia::Envio, 563, "", "", "", "", T::trefSucesso, 563},
    {Familia::Envio, 539, "", "", "", "", T::trefRejeicao, 539},
    {Familia::Envio, 1, "", "", "", "", T::trefRejeicao, 1},
    {Familia::Envio, 1000, "", "", "", "", T::trefRejeicao, 1000},
    {Familia::Envio, 1001, "", "", "", "", T::trefNaoClassificado, 1001},
    {Familia::Envio, 1500, "", "", "", "", T::trefNaoClassificado, 1500},
    {Familia::Envio, 0, "", "", "", "", T::trefNaoClassificado, 0},
    {Familia::Envio, -1, "", "", "", "", T::trefNaoClassificado, -1},
    {Familia::Envio, 108, "", "", "", "", T::trefSolicitacaoNaoAtendida, 108},
    {Familia::Envio, 109, "", "", "", "", T::trefSolicitacaoNaoAtendida, 109},
    {Familia::Envio, 110, "", "", "", "", T::trefDenegada, 110},
    {Familia::Envio, 303, "", "", "", "", T::trefDenegada, 303},
    {Familia::Envio, 217, "", "", "", "", T::trefNaoConstaNaBaseSefaz, 217},
    {Familia::Envio, 5014, "", "", "", "", T::trefSolicitacaoSemRespostaDoProcessamento, 5014},
    {Familia::Envio, 5006, "", "", "", "", T::trefSolicitacaoSemRespostaDoProcessamento, 5006},
    {Familia::Envio, 5000, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5000},
    {Familia::Envio, 5001, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5001},
    {Familia::Envio, 5999, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5999},
    {Familia::Envio, 7003, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 7003},
    {Familia::Envio, 5013, "", "", "", "", T::trefSolicitacaoNaoAtendida, 5013},
    {Familia::Envio, 5101, "", "", "", "", T::trefProblemaNaResposta, 5101},
    {Familia::Envio, 5105, "", "", "", "", T::trefProblemaNaResposta, 5105},
    {Familia::Envio, 5017, "", "", "", "", T::trefFalhaNoTratamentoDaResposta, 5017},
    {Familia::Envio, 5300, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5300},
    // Cancellation, disablement, query and service status share the send codes.
    {Familia::Cancelamento, 135, "", "", "", "", T::trefSucesso, 135},
    {Familia::Cancelamento, 5002, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5002},
    {Familia::Inutilizacao, 102, "", "", "", "", T::trefSucesso, 102},
    {Familia::Inutilizacao, 241, "", "", "", "", T::trefRejeicao, 241},
    {Familia::Consulta, 217, "", "", "", "", T::trefNaoConstaNaBaseSefaz, 217},
    {Familia::Consulta, 100, "", "", "", "", T::trefSucesso, 100},
    {Familia::Status, 107, "", "", "", "", T::trefSucesso, 107},
    {Familia::Status, 5999, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5999},
    // Signing and key: one success code; other component codes are "not sent".
    {Familia::Assinatura, 5300, "", "", "", "", T::trefSucesso, 5300},
    {Familia::Assinatura, 5301, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5301},
    {Familia::Assinatura, 0, "", "", "", "", T::trefNaoClassificado, 0},
    {Familia::Assinatura, 5000, "", "", "", "", T::trefNaoClassificado, 5000},
    {Familia::Assinatura, 100, "", "", "", "", T::trefNaoClassificado, 100},
    {Familia::Assinatura, 5014, "", "", "", "", T::trefSolicitacaoSemRespostaDoProcessamento, 5014},
    {Familia::Chave, 5601, "", "", "", "", T::trefSucesso, 5601},
    {Familia::Chave, 5300, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5300},
    {Familia::Chave, 0, "", "", "", "", T::trefNaoClassificado, 0},
    {Familia::Contingencia, 5300, "", "", "", "", T::trefSucesso, 5300},
    {Familia::Contingencia, 5305, "", "", "", "", T::trefSolicitacaoNaoEncaminhada, 5305},
    // Forced send answers: every status with its code and text, any letter case.
    {Familia::Envio, 5999, "SUCESSO", "", "", "", T::trefSucesso, 100, "Autorizado o uso da NF-e"},
    {Familia::Envio, 100, "SolicitacaoNaoEncaminhada", "", "", "", T::trefSolicitacaoNaoEncaminhada,
     5001, kCertificado},
    {Familia::Envio, 100, "SOLICITACAONAOATENDIDA", "", "", "", T::trefSolicitacaoNaoAtendida, 108,
     "Serviço Paralisado Momentaneamente (curto prazo)"},
    {Familia::Envio, 100, "SOLICITACAOSEMRESPOSTADOPROCESSAMENTO", "", "", "",
     T::trefSolicitacaoSemRespostaDoProcessamento, 5006, kTimeOut},
    {Familia::Envio, 100, "PROBLEMANARESPOSTA", "", "", "", T::trefProblemaNaResposta, 5105,
     "O WS não devolveu nenhum resultado"},
    {Familia::Envio, 100, "FALHANOTRATAMENTODARESPOSTA", "", "", "",
     T::trefFalhaNoTratamentoDaResposta, 5017, "Falha ao tratar o XML de retorno do WS"},
    {Familia::Envio, 100, "DENEGADA", "", "", "", T::trefDenegada, 110, "Uso Denegado"},
    {Familia::Envio, 100, "REJEICAO", "", "", "", T::trefRejeicao, 202, kAutoria},
    {Familia::Envio, 100, "RejeicaoComTratamento", "", "", "", T::trefRejeicao, 212,
     kDataPosterior},
    {Familia::Envio, 100, "REJEICAO999", "", "", "", T::trefRejeicao, 999, kNaoCatalogado},
    {Familia::Envio, 5300, "rEjEiCaO999", "", "", "", T::trefRejeicao, 999, kNaoCatalogado},
    {Familia::Envio, 0, "rejeicao999", "", "", "", T::trefRejeicao, 999, kNaoCatalogado},
    {Familia::Envio, 100, "REJEICAO5014", "", "", "", T::trefRejeicao, 5014, kNaoCatalogado},
    // A text that names no status (or a partial name) forces nothing.
    {Familia::Envio, 539, "OUTRO", "", "", "", T::trefRejeicao, 539},
    {Familia::Envio, 100, "REJEICAO99", "", "", "", T::trefSucesso, 100},
    // Each family reads its own setting; the rejection code reads the send one.
    {Familia::Cancelamento, 135, "REJEICAO", "", "", "", T::trefSucesso, 135},
    {Familia::Cancelamento, 135, "", "DENEGADA", "", "", T::trefDenegada, 110, "Uso Denegado"},
    {Familia::Cancelamento, 135, "REJEICAO999", "REJEICAO", "", "", T::trefRejeicao, 999,
     kNaoCatalogado},
    {Familia::Cancelamento, 135, "", "REJEICAO999", "", "", T::trefRejeicao, 202, kAutoria},
    {Familia::Inutilizacao, 102, "", "", "SUCESSO", "", T::trefSucesso, 100,
     "Autorizado o uso da NF-e"},
    {Familia::Inutilizacao, 102, "REJEICAOCOMTRATAMENTO", "", "REJEICAO", "", T::trefRejeicao, 212,
     kDataPosterior},
    {Familia::Inutilizacao, 102, "REJEICAO5014", "", "Rejeicao", "", T::trefRejeicao, 5014,
     kNaoCatalogado},
    {Familia::Consulta, 100, "", "", "", "REJEICAOCOMTRATAMENTO", T::trefRejeicao, 212,
     kDataPosterior},
    {Familia::Consulta, 100, "REJEICAOCOMTRATAMENTO", "", "", "REJEICAO", T::trefRejeicao, 202,
     kAutoria},
    {Familia::Consulta, 100, "REJEICAO999", "", "", "REJEICAO999", T::trefRejeicao, 202, kAutoria},
    {Familia::Consulta, 100, "REJEICAO5014", "", "", "REJEICAO", T::trefRejeicao, 5014,
     kNaoCatalogado},
    {Familia::Consulta, 217, "", "", "", "SolicitacaoNaoAtendida", T::trefSolicitacaoNaoAtendida,
     108, "Serviço Paralisado Momentaneamente (curto prazo)"},
    {Familia::Consulta, 217, "SUCESSO", "", "", "", T::trefNaoConstaNaBaseSefaz, 217},
    // Signing, key, service status and contingency are never forced.
    {Familia::Assinatura, 5301, "SUCESSO", "SUCESSO", "SUCESSO", "SUCESSO",
     T::trefSolicitacaoNaoEncaminhada, 5301},
    {Familia::Chave, 5601, "REJEICAO999", "REJEICAO", "REJEICAO", "REJEICAO", T::trefSucesso, 5601},
    {Familia::Status, 107, "REJEICAO999", "REJEICAO", "REJEICAO", "REJEICAO", T::trefSucesso, 107},
    {Familia::Contingencia, 5300, "DENEGADA", "DENEGADA", "DENEGADA", "DENEGADA", T::trefSucesso,
     5300},
};

// The IniDeTeste member gives each test its own settings folder for the test's life.
class ClassificacaoTest : public ::testing::Test {
  protected:
    void TearDown() override { F::LiberarProvedores(); }
    teste::IniDeTeste ini_;
};

// Each row rewrites the settings file before building, so one row's forced answers do not carry
// into the next. The ASSERT stops the loop on a null result before it is dereferenced.
TEST_F(ClassificacaoTest, EachFamilyCodeAndForcedAnswer) {
    for (const Caso& c : kCasos) {
        ini_.Venda(c.envio, c.canc, c.inut, c.consulta);
        const auto r = Construir(c.familia, c.codigo);
        ASSERT_TRUE(r) << c;
        EXPECT_EQ(r->Status(), c.status) << c;
        EXPECT_EQ(r->Codigo(), c.codigoEsperado) << c;
        EXPECT_EQ(r->Mensagem(), c.mensagem) << c;
    }
}

// No Venda call is made, so no settings file is written and the code 539 keeps its plain
// classification.
TEST_F(ClassificacaoTest, WithoutASettingsFileNothingIsForced) {
    const auto r = Construir(Familia::Envio, 539);
    EXPECT_EQ(r->Status(), T::trefRejeicao);
    EXPECT_EQ(r->Mensagem(), kOriginal);
}

// Rewriting the file between two builds changes the code, so the forced text is read at each build
// rather than kept from the first.
TEST_F(ClassificacaoTest, TheForcedTextIsReadAtEachClassification) {
    ini_.Venda("REJEICAO999");
    EXPECT_EQ(Construir(Familia::Envio, 100)->Codigo(), 999);
    ini_.Venda("");
    EXPECT_EQ(Construir(Familia::Envio, 100)->Codigo(), 100);
}

// Setting the status afterwards changes only the status; the code stays 539.
TEST_F(ClassificacaoTest, ASendResultAcceptsOnlySetStatusOnceBuilt) {
    auto r = F::CriarRetornoEnvio(F::kProvedorComponente, {.codigo = 539});
    EXPECT_EQ(r->Status(), T::trefRejeicao);
    r->SetStatus(T::trefSucesso);
    EXPECT_EQ(r->Status(), T::trefSucesso);
    EXPECT_EQ(r->Codigo(), 539);
}

}  // namespace
}  // namespace zel
