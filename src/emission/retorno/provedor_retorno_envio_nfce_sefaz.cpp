#include "emission/retorno/provedor_retorno_envio_nfce_sefaz.h"

#include "emission/retorno/retorno_emissao_fiscal_provider_helper.h"

namespace zel {

using T = TTipoRetornoEmissaoFiscal;

const TabelaDeCodigos& TProvedorRetornoEnvioNFCeSEFAZ::Tabela() const {
    static const TabelaDeCodigos kTabela{
        {T::trefSucesso, {100, 101, 102, 103, 104, 105, 107, 111, 112, 113, 128,
                          135, 136, 138, 139, 140, 150, 151, 155, 206, 563}},
        {T::trefSolicitacaoNaoAtendida, {108, 109}},
        {T::trefDenegada, {110, 301, 302, 303}},
    };
    return kTabela;
}

TTipoRetornoEmissaoFiscal TProvedorRetornoEnvioNFCeSEFAZ::Classificar(int codigo) const {
    const T status = TRetornoEmissaoFiscalProviderHelper::Classificar(*this, codigo);
    if (status == T::trefNaoClassificado && codigo >= 1 && codigo <= 1000) return T::trefRejeicao;
    return status;
}

}  // namespace zel
