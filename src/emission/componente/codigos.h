#pragma once

#include <string>
#include <string_view>

#include "emission/componente/codigo_componente.h"
#include "framework/core/errors.h"

namespace zel::componente {

using Codigo = CodigoComponente;

// The fixed message of a code; "" for a code outside the table.
std::string MensagemDoCodigo(int codigo);

// A failure inside the component: its code, the message (the code's fixed
// text, plus `complemento` where the table says so) and a detail naming the
// operation and the library's reason. Turned into a result, never thrown
// out of the interface.
class FalhaComponente : public Exception {
  public:
    explicit FalhaComponente(Codigo codigo, std::string detalhe = {},
                             std::string_view complemento = {});
    Codigo CodigoDaFalha() const { return codigo_; }
    const std::string& Detalhe() const { return detalhe_; }

  private:
    Codigo codigo_;
    std::string detalhe_;
};

}  // namespace zel::componente
