#pragma once

#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

// Names of emission result statuses as the local settings write them
// ("SUCESSO", "REJEICAO999"...), compared in upper case.
class TMapTipoRetornoEmissaoFiscal {
  public:
    TMapTipoRetornoEmissaoFiscal() = delete;

    // A whole name of the table, or trefNaoClassificado for any other text.
    static TTipoRetornoEmissaoFiscal TextoParaTipoRetorno(std::string_view texto);
};

}  // namespace zel
