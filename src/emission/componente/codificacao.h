#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel::componente {

// Base64 without line breaks.
std::string Base64(std::string_view bytes);
// Strict Base64 decoding (line breaks and blanks ignored); nullopt on bad input.
std::optional<std::string> DeBase64(std::string_view texto);
// Raw SHA-1 and SHA-256 digests.
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);

}  // namespace zel::componente
