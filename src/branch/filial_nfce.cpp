#include "branch/filial_nfce.h"

#include "framework/core/texto_ascii.h"

namespace zel {

bool TFilialNFCe::ValidarSenhaContingencia(const std::string& senha) const {
    if (senha.empty() || FSenhaContingencia.empty()) return false;
    return IguaisSemCaixaAscii(senha, FSenhaContingencia);
}

int TFilialNFCe::LerValidacaoVendaBalcao(const std::optional<std::string>& celula) {
    const std::string t = celula.value_or("");
    if (IguaisSemCaixaAscii(t, "N")) return 2;
    if (IguaisSemCaixaAscii(t, "B")) return 1;
    return 0;
}

std::string TFilialNFCe::LerCaminhoCopiaSeguranca(const std::optional<std::string>& celula) {
    const std::string t = celula.value_or("");
    if (t.empty() || IguaisSemCaixaAscii(t, "C:NFCe")) return "C:\\NFCe";
    return t;
}

}  // namespace zel
