#pragma once

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// Answers of the component's access-key operation (kChaveGerada is success). Any
// other code of the component (5001 up) means no key was made.
class TProvedorRetornoGeracaoChaveAcessoComponente
    : public Entity<TProvedorRetornoGeracaoChaveAcessoComponente,
                    TRetornoEmissaoFiscalProviderBase> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoGeracaoChaveAcessoComponente";
    static void DeclareProperties(PropertyTable<TProvedorRetornoGeracaoChaveAcessoComponente>&) {}

    TTipoRetornoEmissaoFiscal Classificar(int codigo) const override;

  protected:
    const TabelaDeCodigos& Tabela() const override;
};

}  // namespace zel
