#pragma once

// Internal to the entity library: the libxml2 reading shared by entities and
// lists. Not part of the public API.

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/entity/xml_path.h"
#include "framework/util/xml.h"

namespace zel::detail {

// A parsed XML text, freed on scope exit.
class XmlDocumento {
  public:
    // Parses the text with zel::LerXml: read as UTF-8 (every string in this
    // program is; declaring ISO-8859-1 would turn each accented letter into
    // two wrong ones on the way back), no network, no DTD, no messages on
    // stderr. Malformed text, and any error the parser records, raises
    // zel::Exception with the parser's message.
    static XmlDocumento Ler(const std::string& xml);

    xmlNode* Raiz() const;

  private:
    XmlDocPtr doc_;
};

// Value of an attribute without namespace, "" when absent.
std::string Atributo(const xmlNode* no, std::string_view nome);
// The element's text when it holds only text, else its complete markup.
std::string ValorDoElemento(const xmlNode* no);
// The element with its children, as markup.
std::string Marcacao(const xmlNode* no);
// The element's name, valid while its document lives.
std::string_view NomeDoNo(const xmlNode* no);
// An element read as an entity or a list holds elements: one that holds
// only text that is not blank raises "XML inválido: ..." naming where.
void ExigirElementos(const xmlNode* no, const XmlPath& caminho);

}  // namespace zel::detail
