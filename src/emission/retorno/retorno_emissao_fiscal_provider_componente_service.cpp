#include "emission/retorno/retorno_emissao_fiscal_provider_componente_service.h"

namespace zel {

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::Obter(
    std::shared_ptr<IRetornoEmissaoFiscalProvider>& guardado, const char* nome) {
    std::lock_guard trava(FTrava);
    if (!guardado) {
        auto provedor = Cast<IRetornoEmissaoFiscalProvider>(TFactory::CreateEntity(nome));
        provedor->CarregarCodigos();
        guardado = std::move(provedor);
    }
    return guardado;
}

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::ProvedorEnvio() {
    return Obter(FEnvio, "ProvedorRetornoEnvioNFCeComponente");
}

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::ProvedorAssinatura() {
    return Obter(FAssinatura, "ProvedorRetornoAssinaturaXMLComponente");
}

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::ProvedorChaveAcesso() {
    return Obter(FChaveAcesso, "ProvedorRetornoGeracaoChaveAcessoComponente");
}

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::ProvedorCancelamento() {
    return Obter(FCancelamento, "ProvedorRetornoCancNFCeComponente");
}

std::shared_ptr<IRetornoEmissaoFiscalProvider>
TRetornoEmissaoFiscalProviderComponenteService::ProvedorInutilizacao() {
    return Obter(FInutilizacao, "ProvedorRetornoInutNFCeComponente");
}

}  // namespace zel
