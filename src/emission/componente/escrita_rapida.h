#pragma once

#include <cstdint>
#include <string>

#include "emission/componente/xml_rapido.h"

namespace zel::componente {

// Inclusive C14N 1.0 (without comments) of the subtree of `no`, appended to
// `saida`: the in-scope default namespace rendered on the apex, attributes
// sorted by name, C14N escaping, empty elements as start and end tags.
// Raw nodes are not expected inside the subtree.
void CanonizarRapido(const XmlRapido& doc, std::int32_t no, std::string& saida);

// The final bytes, exactly as Serializar (documento_xml.h) writes the same
// tree with libxml2: the fixed UTF-8 declaration, then the root element with
// libxml2's escaping, namespace declarations before the attributes, double
// quotes, empty elements as <x/>, and raw nodes copied as they are.
void SerializarRapido(const XmlRapido& doc, std::string& saida);

}  // namespace zel::componente
