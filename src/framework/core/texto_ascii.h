#pragma once

#include <string>
#include <string_view>

namespace zel {

// Small helpers for names (INI sections and keys, fields, properties,
// registered entities): those compare ignoring the case of ASCII letters
// only. Text cleaning of data lives in framework/util.

// Without leading and trailing blanks (space, tab, CR, LF): names, keys and
// numbers, where any other control character is an error to report.
std::string_view Aparar(std::string_view texto);
// Without leading and trailing space and every control character below it,
// as the suite trims the texts of a document (the fiscal XML's fields); the
// second form at the end only.
std::string_view ApararControles(std::string_view texto);
std::string_view ApararControlesDireita(std::string_view texto);
std::string MinusculasAscii(std::string_view texto);
bool IguaisSemCaixaAscii(std::string_view a, std::string_view b);

}  // namespace zel
