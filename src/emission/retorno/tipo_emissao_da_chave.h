#pragma once

#include <string_view>

namespace zel {

// Emission type of an access key: its 35th character as a number, 1 (normal
// emission) when the key is shorter or that character is not a digit.
int TipoEmissaoDaChave(std::string_view chave);

}  // namespace zel
