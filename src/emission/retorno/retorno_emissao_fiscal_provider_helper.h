#pragma once

#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// The classification every provider starts from: 5014 is a time-out and 217
// "not in the SEFAZ base" whatever the lists say; otherwise the first list
// holding the code decides, in status order 1 to 9; no list gives 0.
class TRetornoEmissaoFiscalProviderHelper {
  public:
    TRetornoEmissaoFiscalProviderHelper() = delete;
    static TTipoRetornoEmissaoFiscal Classificar(const IRetornoEmissaoFiscalProvider& provedor,
                                                 int codigo);
};

}  // namespace zel
