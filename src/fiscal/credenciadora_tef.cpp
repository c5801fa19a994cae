#include "fiscal/credenciadora_tef.h"

#include "framework/core/numeros.h"

namespace zel {

namespace {
int Numero(const std::optional<std::string>& codigo) {
    if (!codigo) return -1;
    auto n = LerNumero<int>(*codigo);
    return n ? *n : -1;
}
}  // namespace

TTipoSolucaoTef SolucaoTefDoCodigo(const std::optional<std::string>& codigo) {
    switch (Numero(codigo)) {
        case 1:
            return TTipoSolucaoTef::stDTef;
        case 2:
            return TTipoSolucaoTef::stSitef;
        case 3:
            return TTipoSolucaoTef::stPayGo;
        default:
            return TTipoSolucaoTef::stOutros;
    }
}

TStatusCredenciadoraTEF StatusCredenciadoraDoCodigo(const std::optional<std::string>& codigo) {
    const int n = Numero(codigo);
    if (n < 0 || n > static_cast<int>(TStatusCredenciadoraTEF::sctNaoCatalogada))
        return TStatusCredenciadoraTEF::sctNaoDefinida;
    return static_cast<TStatusCredenciadoraTEF>(n);
}

}  // namespace zel
