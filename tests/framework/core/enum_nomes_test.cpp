/*
 * Checks the enum-name helpers: kNomesDoEnum and kNomeDoTipoEnum hold compile-time names,
 * NomeDoValor maps a value to its name, and ValorDoNome maps a name back to a value. Out-of-range
 * values and unknown names give an empty name or nullopt rather than an error.
 */
#include "framework/core/enum_nomes.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

enum class TCor { corAzul, corVerde, corVermelho };

namespace interno {
// The nested namespace and unsigned char base show that the type name comes out without its
// namespace, whatever the underlying type.
enum class TLado : unsigned char { ladoEsquerdo, ladoDireito };
}  // namespace interno

// static_assert proves these tables can be used in constant expressions.
static_assert(kNomesDoEnum<TCor>.size() == 3);
static_assert(kNomeDoTipoEnum<interno::TLado> == "TLado");

TEST(EnumNomesTest, NamesOfTheValuesAndTheType) {
    EXPECT_EQ(kNomeDoTipoEnum<TCor>, "TCor");
    EXPECT_EQ(kNomeDoTipoEnum<interno::TLado>, "TLado");
    const struct {
        TCor valor;
        const char* nome;
    } casos[] = {
        {TCor::corAzul, "corAzul"},
        {TCor::corVerde, "corVerde"},
        {TCor::corVermelho, "corVermelho"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NomeDoValor(c.valor), c.nome);
        EXPECT_EQ(ValorDoNome<TCor>(c.nome), c.valor) << c.nome;
    }
    EXPECT_EQ(NomeDoValor(interno::TLado::ladoDireito), "ladoDireito");
}

// Casts past either end yield an empty name. Lookup is case-sensitive, and the type's own name is
// not a value.
TEST(EnumNomesTest, NoNameOutsideTheEnumeration) {
    EXPECT_EQ(NomeDoValor(static_cast<TCor>(3)), "");
    EXPECT_EQ(NomeDoValor(static_cast<TCor>(-1)), "");
    EXPECT_EQ(ValorDoNome<TCor>("corazul"), std::nullopt);  // exact case
    EXPECT_EQ(ValorDoNome<TCor>(""), std::nullopt);
    EXPECT_EQ(ValorDoNome<TCor>("TCor"), std::nullopt);
}

}  // namespace
}  // namespace zel
