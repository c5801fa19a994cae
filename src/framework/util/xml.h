#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// libxml2's document type, kept opaque here.
struct _xmlDoc;

namespace zel {

struct LiberaXmlDoc {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, LiberaXmlDoc>;
// Largest XML text LerXml reads (10 MiB): twenty times the 500 KB the
// authority accepts for a message and above any entity list we write. A
// larger text is refused before it is copied or parsed. libxml2 itself
// stops looking ahead at about 10,000,000 bytes, so a text close to the cap
// may still be refused by the parser.
inline constexpr std::size_t kTamanhoMaximoXml = 10 * 1024 * 1024;
// Parses XML text as UTF-8, the encoding of our strings, whatever encoding
// its declaration names. A byte-order mark and blanks before the first
// markup are skipped; a declaration is read only there (one further on is
// an error, "<?xml" inside CDATA or a "<?xml-stylesheet?>" instruction is
// not a declaration). No network access and no DTD (so no entity can
// expand); nothing is printed. Text above kTamanhoMaximoXml, and any error
// the parser records, even one it recovers from, throw zel::Exception
// "XML inválido: ..." with the parser's first message.
XmlDocPtr LerXml(std::string_view texto);
// The same, but nullptr when the text does not parse; nothing is reported.
[[nodiscard]] XmlDocPtr CarregarXml(std::string_view texto);

}  // namespace zel
