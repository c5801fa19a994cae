#pragma once

#include <optional>
#include <string>

#include "fiscal/tipos_produto.h"
#include "framework/core/currency.h"

namespace zel {

// A product's tax-substitution settings for one state.
struct TConfiguracaoST {
    Currency PercIcms, PercIcmsSubs, PercIva, PercReducao, PercReducaoSt;
    // Found through the product's group rather than the product itself.
    bool DoGrupo = false;
};

// The parts of the line tax calculation this system holds: the ST settings
// it reads. The calculation itself belongs to the suite's tax engine.
class TTributacaoEx {
  public:
    TTributacaoEx() = delete;
    // The live settings of the product in state `uf`; else those of its group
    // in that state for the list's letter ("P", "N", "U", else "O"); else
    // none.
    static std::optional<TConfiguracaoST> ConfiguracaoST(int produtoId, int grupoId,
                                                         const std::string& uf,
                                                         TListaMedicamento lista);
    // Whether the branch frames its products in ST: both the branch's fiscal
    // setting and its state's setting are "S" (each "N" when absent).
    static bool EnquadradoST(int filialId);
};

}  // namespace zel
