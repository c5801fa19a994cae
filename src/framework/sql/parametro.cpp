/*
 * Wraps plain values as unnamed parameters, each typed by the value's own Tipo().
 */
#include "framework/sql/parametro.h"

namespace zel {

Parametros ParametrosDe(const std::vector<Variant>& valores) {
    Parametros p;
    p.reserve(valores.size());
    for (const auto& v : valores) p.push_back(Parametro{"", v.Tipo(), v});
    return p;
}

}  // namespace zel
