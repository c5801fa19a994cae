#pragma once

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// Answers of the component's signing (kAssinadoComSucesso is success). Any other code of
// the component (5001 up) means the document was not signed.
class TProvedorRetornoAssinaturaXMLComponente
    : public Entity<TProvedorRetornoAssinaturaXMLComponente, TRetornoEmissaoFiscalProviderBase> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoAssinaturaXMLComponente";
    static void DeclareProperties(PropertyTable<TProvedorRetornoAssinaturaXMLComponente>&) {}

    TTipoRetornoEmissaoFiscal Classificar(int codigo) const override;

  protected:
    const TabelaDeCodigos& Tabela() const override;
};

}  // namespace zel
