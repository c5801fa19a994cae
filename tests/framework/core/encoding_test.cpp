#include "framework/core/encoding.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Encoding, Cp1252RoundTripsEveryByte) {
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
    const std::string utf8 = Cp1252ParaUtf8(todos);
    EXPECT_TRUE(Utf8Valido(utf8));
    EXPECT_EQ(Utf8ParaCp1252(utf8), todos);
}

TEST(Encoding, MapsTheHighRangeThroughTheCodePage) {
    EXPECT_EQ(Cp1252ParaUtf8("\x80"), "€");
    EXPECT_EQ(Cp1252ParaUtf8("\xE7\xE3o"), "ção");
    EXPECT_EQ(Utf8ParaCp1252("“Ação”"), "\x93" "A\xE7\xE3o" "\x94");
    EXPECT_EQ(Utf8ParaCp1252("日本"), "??");  // no code in the code page
}

TEST(Encoding, InvalidUtf8IsReadAsCp1252) {
    EXPECT_FALSE(Utf8Valido("S\xE3o Paulo"));
    EXPECT_EQ(CodificarUtf8(DecodificarUtf8("S\xE3o Paulo")), "São Paulo");
}

}  // namespace
}  // namespace zel
