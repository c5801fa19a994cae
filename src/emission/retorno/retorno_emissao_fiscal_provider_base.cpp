#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

#include "emission/retorno/retorno_emissao_fiscal_provider_helper.h"

namespace zel {

const std::vector<int>& TRetornoEmissaoFiscalProviderBase::Codigos(
    TTipoRetornoEmissaoFiscal status) const {
    static const std::vector<int> kVazia;
    const auto i = static_cast<std::size_t>(status);
    return i < FCodigos.size() ? FCodigos[i] : kVazia;
}

TTipoRetornoEmissaoFiscal TRetornoEmissaoFiscalProviderBase::Classificar(int codigo) const {
    return TRetornoEmissaoFiscalProviderHelper::Classificar(*this, codigo);
}

void TRetornoEmissaoFiscalProviderBase::CarregarCodigos() {
    for (auto& lista : FCodigos) lista.clear();
    for (const auto& [status, faixas] : Tabela()) {
        auto& lista = FCodigos.at(static_cast<std::size_t>(status));
        for (const auto& f : faixas)
            for (int c = f.primeiro; c <= f.ultimo; ++c) lista.push_back(c);
    }
}

const TabelaDeCodigos& TRetornoEmissaoFiscalProviderBase::Tabela() const {
    static const TabelaDeCodigos kVazia;
    return kVazia;
}

}  // namespace zel
