#include "emission/retorno/provedor_retorno_envio_nfce_componente.h"

#include "emission/retorno/retorno_emissao_fiscal_provider_helper.h"

namespace zel {

using T = TTipoRetornoEmissaoFiscal;

const TabelaDeCodigos& TProvedorRetornoEnvioNFCeComponente::Tabela() const {
    static const TabelaDeCodigos kTabela{
        {T::trefSolicitacaoNaoEncaminhada,
         {{5001, 5005},
          5007,
          5009,
          5011,
          5012,
          5015,
          5016,
          {5201, 5206},
          {5403, 5408},
          {6101, 6110},
          6123,
          6124,
          6141,
          {6301, 6314},
          {7001, 7003}}},
        {T::trefSolicitacaoNaoAtendida, {5008, 5010, 5013}},
        {T::trefSolicitacaoSemRespostaDoProcessamento, {{5006}}},
        {T::trefProblemaNaResposta, {{5101, 5105}}},
        {T::trefFalhaNoTratamentoDaResposta, {{5017}}},
        {T::trefRejeicao, {{5014}}},
    };
    return kTabela;
}

TTipoRetornoEmissaoFiscal TProvedorRetornoEnvioNFCeComponente::Classificar(int codigo) const {
    if (codigo < 5000) return ProvedorSefaz()->Classificar(codigo);
    const T status = TRetornoEmissaoFiscalProviderHelper::Classificar(*this, codigo);
    return status == T::trefNaoClassificado ? T::trefSolicitacaoNaoEncaminhada : status;
}

std::shared_ptr<IRetornoEmissaoFiscalProvider> TProvedorRetornoEnvioNFCeComponente::ProvedorSefaz()
    const {
    std::lock_guard trava(FTravaSefaz);
    if (!FProvedorSefaz) {
        auto provedor = Cast<IRetornoEmissaoFiscalProvider>(
            TFactory::CreateEntity("ProvedorRetornoEnvioNFCeSEFAZ"));
        provedor->CarregarCodigos();
        FProvedorSefaz = std::move(provedor);
    }
    return FProvedorSefaz;
}

}  // namespace zel
