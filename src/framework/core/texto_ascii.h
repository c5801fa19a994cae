#pragma once

#include <string>
#include <string_view>

namespace zel {

// Small helpers for names (INI sections and keys, fields, properties,
// registered entities): those compare ignoring the case of ASCII letters
// only. Text cleaning of data lives in framework/util.

// Without leading and trailing blanks: space and the control characters
// below it (tab, CR, LF and the rest), as the suite trims.
std::string_view Aparar(std::string_view texto);
// The same at the end only.
std::string_view ApararDireita(std::string_view texto);
std::string MinusculasAscii(std::string_view texto);
bool IguaisSemCaixaAscii(std::string_view a, std::string_view b);

}  // namespace zel
