#pragma once

#include <string>
#include <string_view>

namespace zel {

// Where an element of an entity XML sits, kept as a chain on the reader's
// stack and written out only for an error message:
// "Item[TCaixa]/Itens/Item[2]/Nome" (the root named with the class read
// into it, list elements with their place from 1).
struct XmlPath {
    const XmlPath* parent = nullptr;
    std::string_view name;
    std::string_view qualifier;  // shown in brackets when not empty
    int position = 0;            // shown in brackets when above 0

    std::string ToString() const;
};

}  // namespace zel
