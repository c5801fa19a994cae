#pragma once

// Internal to the entity library: the libxml2 reading shared by entities and
// lists. Not part of the public API.

#include <libxml/tree.h>

#include <memory>
#include <string>

#include "framework/util/xml.h"

namespace zel::detail {

// A parsed XML text, freed on scope exit.
class XmlDocumento {
  public:
    // Parses the text with zel::LerXml: read as UTF-8 (every string in this
    // program is; declaring ISO-8859-1 would turn each accented letter into
    // two wrong ones on the way back), no network, no DTD, no messages on
    // stderr. Malformed text raises zel::Exception with the parser's message.
    static XmlDocumento Ler(const std::string& xml);

    xmlNode* Raiz() const;

  private:
    XmlDocPtr doc_;
};

// Value of an attribute, "" when absent.
std::string Atributo(const xmlNode* no, const char* nome);
// The element's text when it holds only text, else its complete markup.
std::string ValorDoElemento(const xmlNode* no);
// The element with its children, as markup.
std::string Marcacao(const xmlNode* no);
std::string NomeDoNo(const xmlNode* no);

}  // namespace zel::detail
