#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel {

// Each byte as two hexadecimal digits.
std::string BytesParaHex(std::string_view bytes, bool maiusculas);

// Pairs of hexadecimal digits (either case) as bytes, left to right; a
// trailing odd digit is ignored, as the suite's own readers do. nullopt when
// any pair is not hexadecimal.
std::optional<std::string> HexParaBytes(std::string_view hex);

}  // namespace zel
