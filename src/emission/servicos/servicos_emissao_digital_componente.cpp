#include "emission/servicos/servicos_emissao_digital_componente.h"

#include "emission/servicos/configuracao_servicos_da_emissao.h"
#include "emission/servicos/servicos_nfce_componente.h"

namespace zel {

std::shared_ptr<IServicosNFCe> TServicosEmissaoDigitalComponente::ServicosNFCe() {
    std::lock_guard trava(FTrava);
    if (!FServicosNFCe) {
        std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao;
        if (FConfiguracao)
            configuracao = std::make_shared<ConfiguracaoServicosDaEmissao>(FConfiguracao);
        FServicosNFCe = std::make_shared<TServicosNFCeComponente>(std::move(configuracao));
    }
    return FServicosNFCe;
}

}  // namespace zel
