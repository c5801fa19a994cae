#include "framework/entity/xml_path.h"

#include <vector>

namespace zel {

std::string XmlPath::ToString() const {
    std::vector<const XmlPath*> trecho;
    for (const XmlPath* p = this; p != nullptr; p = p->parent) trecho.push_back(p);
    std::string texto;
    for (auto it = trecho.rbegin(); it != trecho.rend(); ++it) {
        const XmlPath& p = **it;
        if (!texto.empty()) texto += '/';
        texto += p.name;
        if (!p.qualifier.empty()) {
            texto += '[';
            texto += p.qualifier;
            texto += ']';
        } else if (p.position > 0) {
            texto += '[' + std::to_string(p.position) + ']';
        }
    }
    return texto;
}

}  // namespace zel
