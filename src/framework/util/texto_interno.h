#pragma once

#include <string>
#include <string_view>

namespace zel::detalhe {

// Upper-case form of a character as the suite's Windows-1252 text knows it:
// ASCII and the accented letters of the code page (é -> É, š -> Š, ÿ -> Ÿ).
char32_t MaiusculaCp1252(char32_t cp);

// Number of characters (code points) of a UTF-8 text.
std::size_t ContarCaracteres(std::string_view texto);

}  // namespace zel::detalhe
