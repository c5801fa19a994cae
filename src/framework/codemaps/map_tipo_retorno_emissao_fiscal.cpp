/*
 * Turns the names of emission result statuses into TTipoRetornoEmissaoFiscal values by scanning a
 * fixed table of name and value pairs.
 */
#include "framework/codemaps/map_tipo_retorno_emissao_fiscal.h"

#include <array>
#include <string>

#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

struct NomeStatus {
    const char* nome;
    TTipoRetornoEmissaoFiscal tipo;
};

using T = TTipoRetornoEmissaoFiscal;

// Four names share trefRejeicao, so the mapping is many to one. trefReservado and
// trefNaoConstaNaBaseSefaz have no name here, so reading never returns them.
constexpr std::array<NomeStatus, 11> kNomes{{
    {"SUCESSO", T::trefSucesso},
    {"SOLICITACAONAOENCAMINHADA", T::trefSolicitacaoNaoEncaminhada},
    {"SOLICITACAONAOATENDIDA", T::trefSolicitacaoNaoAtendida},
    {"SOLICITACAOSEMRESPOSTADOPROCESSAMENTO", T::trefSolicitacaoSemRespostaDoProcessamento},
    {"PROBLEMANARESPOSTA", T::trefProblemaNaResposta},
    {"FALHANOTRATAMENTODARESPOSTA", T::trefFalhaNoTratamentoDaResposta},
    {"REJEICAO", T::trefRejeicao},
    {"REJEICAOCOMTRATAMENTO", T::trefRejeicao},
    {"REJEICAO999", T::trefRejeicao},
    {"REJEICAO5014", T::trefRejeicao},
    {"DENEGADA", T::trefDenegada},
}};

}  // namespace

TTipoRetornoEmissaoFiscal TMapTipoRetornoEmissaoFiscal::TextoParaTipoRetorno(
    std::string_view texto) {
    // The whole text must equal a name, ignoring ASCII case. For example, "rejeicao999" gives
    // trefRejeicao, but "REJEICAO 999" matches nothing.
    for (const auto& n : kNomes)
        if (IguaisSemCaixaAscii(texto, n.nome)) return n.tipo;
    return T::trefNaoClassificado;
}

}  // namespace zel
