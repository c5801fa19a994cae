#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registers/tipos_operacao_fiscal.h"

namespace zel {

// The CFOP-versus-document checks shared by a document and its lines: the
// messages that apply to the first digit of `codigoCfop`, in order.
std::vector<std::string> ChecarCfop(std::string_view codigoCfop, TTipoOperacao tipoOperacao,
                                    std::string_view ufDest, bool interestadual);

// Text without blanks around it (space, tab, CR, LF).
std::string Aparado(std::string_view texto);

}  // namespace zel
