#pragma once

#include <string>
#include <string_view>

namespace zel {

// Mode "E" scrambles, "D" unscrambles, anything else gives "". The key comes
// from the settings (TConfigSistemaZEL::ChaveEmbaralhar). Works on the
// Windows-1252 bytes of the text; input and output are UTF-8.
// Mode "E" draws a random seed. Mode "D" reads whole pairs only: a trailing
// odd digit is ignored, a text with just the seed gives "", any pair that is
// not hexadecimal gives "". A character without a Windows-1252 code is
// scrambled as "?"; the byte 0 does not survive (it reads back as "ÿ").
// An empty key throws zel::Exception.
std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave);
// The same with the seed given, so that a scrambled value can be reproduced.
std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave,
                       unsigned char semente);

}  // namespace zel
