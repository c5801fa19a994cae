#pragma once

#include <string>
#include <string_view>

#include "framework/core/errors.h"

namespace zel {

// Raised when a text cannot be stored in the suite's 8-bit encoding exactly.
class ETextoForaDoCp1252 : public Exception {
  public:
    using Exception::Exception;
};

// The Windows-1252 bytes of a UTF-8 text, for columns that must hold exactly
// what a signature covers. Unlike the lenient converter, it never writes "?"
// for a character the code page lacks: it raises ETextoForaDoCp1252 naming
// the character (U+XXXX) and its position, and also for bytes that are not
// UTF-8.
std::string Utf8ParaCp1252Estrito(std::string_view utf8);

}  // namespace zel
