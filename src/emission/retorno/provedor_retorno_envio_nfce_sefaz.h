#pragma once

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// SEFAZ status codes of sending and querying. Any code from 1 to 1000 that no
// list names is a rejection: SEFAZ numbers its rejections in that range.
class TProvedorRetornoEnvioNFCeSEFAZ
    : public Entity<TProvedorRetornoEnvioNFCeSEFAZ, TRetornoEmissaoFiscalProviderBase> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoEnvioNFCeSEFAZ";
    static void DeclareProperties(PropertyTable<TProvedorRetornoEnvioNFCeSEFAZ>&) {}

    TTipoRetornoEmissaoFiscal Classificar(int codigo) const override;

  protected:
    const TabelaDeCodigos& Tabela() const override;
};

}  // namespace zel
