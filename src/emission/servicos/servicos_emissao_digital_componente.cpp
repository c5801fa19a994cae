#include "emission/servicos/servicos_emissao_digital_componente.h"

#include "emission/servicos/configuracao_servicos_da_emissao.h"
#include "emission/servicos/servicos_nfce_componente.h"
#include "emission/servicos/web_services_sefaz.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

std::shared_ptr<IServicosNFCe> TServicosEmissaoDigitalComponente::ServicosNFCe() {
    std::lock_guard trava(FTrava);
    if (!FServicosNFCe) {
        std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao;
        if (FConfiguracao)
            configuracao = std::make_shared<ConfiguracaoServicosDaEmissao>(FConfiguracao);
        // nfe/transmitir_sefaz chooses the authority's real web services;
        // otherwise every call answers "not sent".
        if (TConfigSistemaZEL::TransmitirSefaz())
            FServicosNFCe = std::make_shared<TServicosNFCeComponente>(
                std::move(configuracao), CriarNFeUtilComponente(),
                std::make_shared<WebServicesSefaz>(
                    ConfiguracaoWebServicesSefaz::DaConfiguracaoLocal()));
        else
            FServicosNFCe = std::make_shared<TServicosNFCeComponente>(std::move(configuracao));
    }
    return FServicosNFCe;
}

}  // namespace zel
