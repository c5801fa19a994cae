#pragma once

#include <memory>
#include <mutex>

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// One provider per operation family, each created on first request, loaded
// and then kept for the run.
class IRetornoEmissaoFiscalProviderService : public virtual IBaseIntf {
  public:
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorEnvio() = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorAssinatura() = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorChaveAcesso() = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorCancelamento() = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorInutilizacao() = 0;
};

// The providers of our own component (provider kind 0).
class TRetornoEmissaoFiscalProviderComponenteService
    : public Entity<TRetornoEmissaoFiscalProviderComponenteService>,
      public virtual IRetornoEmissaoFiscalProviderService {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalProviderComponenteService";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalProviderComponenteService>&) {}

    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorEnvio() override;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorAssinatura() override;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorChaveAcesso() override;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorCancelamento() override;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorInutilizacao() override;

  private:
    std::shared_ptr<IRetornoEmissaoFiscalProvider> Obter(
        std::shared_ptr<IRetornoEmissaoFiscalProvider>& guardado, const char* nome);

    std::mutex FTrava;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> FEnvio, FAssinatura, FChaveAcesso, FCancelamento,
        FInutilizacao;
};

}  // namespace zel
