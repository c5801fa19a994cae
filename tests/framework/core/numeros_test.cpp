#include "framework/core/numeros.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zel {
namespace {

TEST(LerNumero, ReadsTheWholeTextAsANumberOrNothing) {
    const struct {
        const char* texto;
        std::optional<int> valor;
    } casos[] = {
        {"42", 42},       {" 42\t", 42}, {"+7", 7},          {"-3", -3},
        {"\x01" "5", {}}, {"", {}},      {"  ", {}},         {"12A", {}},
        {"1 2", {}},      {"+", {}},     {"2147483648", {}}, {"0x10", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(LerNumero<int>(c.texto), c.valor) << c.texto;
    EXPECT_EQ(LerNumero<std::int64_t>("8589934592"), 8589934592LL);
    EXPECT_EQ(LerNumero<double>(" 2.5 "), 2.5);
}

TEST(LerInteiro, NamesTheTextAndWhereItCameFrom) {
    EXPECT_EQ(LerInteiro(" 05 "), 5);
    EXPECT_EQ(LerInteiro<std::int64_t>("+9000000000"), 9000000000LL);
    try {
        (void)LerInteiro("x1", "CST");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'x1' não é um valor inteiro válido (CST).");
    }
    try {
        (void)LerInteiro("");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'' não é um valor inteiro válido.");
    }
}

}  // namespace
}  // namespace zel
