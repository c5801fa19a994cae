#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "framework/entity/property.h"

namespace zel::teste {

// One line of an entity's property table as a test expects it.
struct PropriedadeEsperada {
    const char* nome;
    PropertyKind tipo;
    const char* nomeDoTipo;
    bool somenteLeitura = false;
};

// Each expected property is in the table, found by its name, with its kind,
// its type's name and its access.
inline void ConferirPropriedades(const PropertyList& props,
                                 std::span<const PropriedadeEsperada> esperadas) {
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.nome);
        const Property* p = FindProperty(props, e.nome);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, e.nome);
        EXPECT_EQ(p->Kind(), e.tipo);
        EXPECT_EQ(p->typeName, e.nomeDoTipo);
        EXPECT_EQ(p->IsReadOnly(), e.somenteLeitura);
    }
}

}  // namespace zel::teste
