#pragma once

#include <memory>
#include <string_view>

// libxml2's document type, kept opaque here.
struct _xmlDoc;

namespace zel {

struct LiberaXmlDoc {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, LiberaXmlDoc>;
// Parses XML text. Its own "<?xml ...?>" declaration (and anything before it)
// is replaced by one that names UTF-8, the encoding of our strings. No
// network access and no DTD (so no entity can expand); nothing is printed.
// Throws zel::Exception "XML inválido: ..." with the parser's message.
XmlDocPtr LerXml(std::string_view texto);
// The same, but nullptr when the text does not parse; nothing is reported.
[[nodiscard]] XmlDocPtr CarregarXml(std::string_view texto);

}  // namespace zel
