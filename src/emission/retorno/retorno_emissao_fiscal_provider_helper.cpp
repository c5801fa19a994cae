#include "emission/retorno/retorno_emissao_fiscal_provider_helper.h"

#include <algorithm>

namespace zel {

TTipoRetornoEmissaoFiscal TRetornoEmissaoFiscalProviderHelper::Classificar(
    const IRetornoEmissaoFiscalProvider& provedor, int codigo) {
    using T = TTipoRetornoEmissaoFiscal;
    if (codigo == 5014) return T::trefSolicitacaoSemRespostaDoProcessamento;
    if (codigo == 217) return T::trefNaoConstaNaBaseSefaz;
    for (int s = static_cast<int>(T::trefSucesso); s <= static_cast<int>(T::trefDenegada); ++s) {
        const auto status = static_cast<T>(s);
        const auto& lista = provedor.Codigos(status);
        if (std::find(lista.begin(), lista.end(), codigo) != lista.end()) return status;
    }
    return T::trefNaoClassificado;
}

}  // namespace zel
