#pragma once

#include <libxml/tree.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace zel {

// Small walks over a parsed answer. Elements are matched by local name, so
// a namespace prefix or default namespace does not matter; a missing node
// reads as empty and never throws.

// First child element named `nome`, or nullptr (also for a null parent).
xmlNode* FilhoXml(const xmlNode* pai, std::string_view nome);
// Follows child names from `no`; nullptr as soon as one is missing.
xmlNode* CaminhoXml(const xmlNode* no, std::initializer_list<std::string_view> nomes);
bool NomeXmlIgual(const xmlNode* no, std::string_view nome);
// The text content of a node ("" for nullptr).
std::string TextoXml(const xmlNode* no);
std::string TextoFilhoXml(const xmlNode* pai, std::string_view nome);
// An attribute's value ("" when missing).
std::string AtributoXml(const xmlNode* no, const char* nome);

}  // namespace zel
