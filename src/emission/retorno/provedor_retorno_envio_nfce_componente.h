#pragma once

#include <memory>
#include <mutex>

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// Answers of the component's sending operations. Codes below 5000 are
// SEFAZ's and go to the SEFAZ provider (created on first use and kept);
// a component code that no list names means the request was not sent.
class TProvedorRetornoEnvioNFCeComponente
    : public Entity<TProvedorRetornoEnvioNFCeComponente, TRetornoEmissaoFiscalProviderBase> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoEnvioNFCeComponente";
    static void DeclareProperties(PropertyTable<TProvedorRetornoEnvioNFCeComponente>&) {}

    TTipoRetornoEmissaoFiscal Classificar(int codigo) const override;

  protected:
    const TabelaDeCodigos& Tabela() const override;

  private:
    std::shared_ptr<IRetornoEmissaoFiscalProvider> ProvedorSefaz() const;

    mutable std::mutex FTravaSefaz;
    mutable std::shared_ptr<IRetornoEmissaoFiscalProvider> FProvedorSefaz;
};

}  // namespace zel
