#include "emission/retorno/resposta_forcada.h"

#include <array>

#include "framework/codemaps/map_tipo_retorno_emissao_fiscal.h"
#include "framework/core/texto_ascii.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;

struct LinhaForcada {
    T status;
    int codigo;
    const char* mensagem;
};

// Status 8 is not here: its code depends on the exact setting text.
constexpr std::array<LinhaForcada, 7> kRespostas{{
    {T::trefSucesso, 100, "Autorizado o uso da NF-e"},
    {T::trefSolicitacaoNaoEncaminhada, 5001,
     "Causa provável: o certificado cliente: 1.não é ICP-Brasil; 2.fora do prazo de validade; "
     "3.revogado; 4.certificado cliente não confiável para o Web Service acessado, contatar a "
     "SEFAZ"},
    {T::trefSolicitacaoNaoAtendida, 108, "Serviço Paralisado Momentaneamente (curto prazo)"},
    {T::trefSolicitacaoSemRespostaDoProcessamento, 5006,
     "Causa provável: Time-Out, o WS não respondeu a solicitação no tempo estabelecido: [{1:0}]"},
    {T::trefProblemaNaResposta, 5105, "O WS não devolveu nenhum resultado"},
    {T::trefFalhaNoTratamentoDaResposta, 5017, "Falha ao tratar o XML de retorno do WS"},
    {T::trefDenegada, 110, "Uso Denegado"},
}};

constexpr const char* kDataPosterior = "Data de emissão NF-e posterior a data de recebimento";
constexpr const char* kErroNaoCatalogado = "Erro não catalogado";
constexpr const char* kFalhaAutoria =
    "Falha no reconhecimento da autoria ou integridade do arquivo digital";

RespostaForcada Rejeicao(FamiliaRespostaForcada familia, const std::string& textoEnvio,
                         const std::string& textoConsulta) {
    const T s = T::trefRejeicao;
    const bool consulta = familia == FamiliaRespostaForcada::Consulta;
    const std::string& textoTratamento = consulta ? textoConsulta : textoEnvio;
    if (IguaisSemCaixaAscii(textoTratamento, "REJEICAOCOMTRATAMENTO"))
        return {s, 212, kDataPosterior};
    // A query has no 999 case; the 5014 case reads the send setting for every family.
    if (!consulta && IguaisSemCaixaAscii(textoEnvio, "REJEICAO999"))
        return {s, 999, kErroNaoCatalogado};
    if (IguaisSemCaixaAscii(textoEnvio, "REJEICAO5014")) return {s, 5014, kErroNaoCatalogado};
    return {s, 202, kFalhaAutoria};
}

std::string TextoDaFamilia(FamiliaRespostaForcada familia) {
    switch (familia) {
        case FamiliaRespostaForcada::Envio:
            return TConfigSistemaZEL::RetornoEnvioNFCe();
        case FamiliaRespostaForcada::Cancelamento:
            return TConfigSistemaZEL::RetornoCancNFCe();
        case FamiliaRespostaForcada::Inutilizacao:
            return TConfigSistemaZEL::RetornoInutNFCe();
        case FamiliaRespostaForcada::Consulta:
            return TConfigSistemaZEL::RetornoConsultaNFCe();
    }
    return {};
}

}  // namespace

RespostaForcada RespostaForcada::Para(T status, FamiliaRespostaForcada familia,
                                      const std::string& textoEnvio,
                                      const std::string& textoConsulta) {
    if (status == T::trefRejeicao) return Rejeicao(familia, textoEnvio, textoConsulta);
    for (const auto& linha : kRespostas)
        if (linha.status == status) return {status, linha.codigo, linha.mensagem};
    return {status, 0, ""};  // 0, 5 and 10 carry no code or text
}

std::optional<RespostaForcada> RespostaForcada::Ler(FamiliaRespostaForcada familia) {
    const std::string texto = TextoDaFamilia(familia);
    const T status = TMapTipoRetornoEmissaoFiscal::TextoParaTipoRetorno(texto);
    if (status == T::trefNaoClassificado) return std::nullopt;
    const std::string envio =
        familia == FamiliaRespostaForcada::Envio ? texto : TConfigSistemaZEL::RetornoEnvioNFCe();
    const std::string consulta = familia == FamiliaRespostaForcada::Consulta ? texto : "";
    return Para(status, familia, envio, consulta);
}

}  // namespace zel
