#pragma once

#include <string>
#include <string_view>

namespace zel {

// Text cleaning of the fiscal XML. Texts are UTF-8; widths count characters.

// Trims blanks (and control characters) at both ends; "&" becomes "e";
// double quotes, "<", ">", the acute and grave accents and the apostrophe
// go; "ª" becomes "a", "º" and "°" become "o"; "§" goes; then the suite's
// invalid-character cleaning; then the end is trimmed again. Never cuts.
std::string LimparTexto(std::string_view texto);
// The first `tamanho` characters, trailing blanks trimmed, then LimparTexto:
// cutting comes first, so the result is never longer than `tamanho`.
std::string TextoLimitado(int tamanho, std::string_view texto);
// The digits of `texto`, padded on the right with "0" up to `tamanho`; a
// longer run of digits is kept whole.
std::string NumeroFixo(int tamanho, std::string_view texto);

}  // namespace zel
