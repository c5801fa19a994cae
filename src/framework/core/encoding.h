#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/core/errors.h"

namespace zel {

// Inside the program every text is UTF-8. The suite's own bytes are
// Windows-1252; these convert at the boundaries where bytes must match.

// Windows-1252 code of a code point, or -1 when the code page has none.
int CodePointParaCp1252(char32_t cp);
// Code point of a Windows-1252 byte (the five undefined bytes map to
// themselves, as the system's converters do).
char32_t Cp1252ParaCodePoint(unsigned char b);

// Invalid UTF-8 sequences are read as Windows-1252 bytes, so texts that
// reach us in the suite's own encoding still come out right.
std::u32string DecodificarUtf8(std::string_view utf8);
std::string CodificarUtf8(std::u32string_view text);
void AcrescentarUtf8(std::string& out, char32_t cp);

// Characters without a Windows-1252 code become "?".
std::string Utf8ParaCp1252(std::string_view utf8);
std::string Cp1252ParaUtf8(std::string_view cp1252);

bool Utf8Valido(std::string_view text);

// How many bytes at the start are ASCII (below 0x80), looked at eight at a
// time, and whether all are: the suite's texts and documents mostly are,
// and then need no conversion.
std::size_t InicioAscii(std::string_view texto);
bool SoAscii(std::string_view texto);

// Raised when a text cannot be stored in the suite's 8-bit encoding exactly.
class ETextoForaDoCp1252 : public Exception {
  public:
    using Exception::Exception;
};

// The Windows-1252 bytes of a UTF-8 text, for columns that must hold exactly
// what a signature covers. Unlike the lenient converter, it never writes "?"
// for a character the code page lacks: it raises ETextoForaDoCp1252 naming
// the character (U+XXXX) and its position, and also for bytes that are not
// UTF-8 (that refusal wins wherever in the text they are). One pass over the
// bytes, straight into the result: it runs on every stored XML.
std::string Utf8ParaCp1252Estrito(std::string_view utf8);

}  // namespace zel
