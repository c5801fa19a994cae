#include "framework/core/texto_ascii.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Aparar, TrimsSpaceTabCrAndLfOnly) {
    const struct {
        const char *texto, *aparado;
    } casos[] = {
        {"  abc  ", "abc"},     {"\t\r\nx y\n ", "x y"}, {"", ""}, {" \t ", ""},
        {"3\x06", "3\x06"},     // another control character stays, to be refused
        {"\xC2\xA0" "a", "\xC2\xA0" "a"},  // a UTF-8 no-break space stays
    };
    for (const auto& c : casos) EXPECT_EQ(Aparar(c.texto), c.aparado) << c.texto;
}

TEST(ApararControles, TrimsSpaceAndEveryControlCharacterBelowIt) {
    const struct {
        const char *texto, *aparado, *direita;
    } casos[] = {
        {"  abc  ", "abc", "  abc"},
        {"\t\r\n\v\x01x y\x1F ", "x y", "\t\r\n\v\x01x y"},
        {"", "", ""},
        {" \t ", "", ""},
        {"\xC2\xA0" "a", "\xC2\xA0" "a", "\xC2\xA0" "a"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ApararControles(c.texto), c.aparado) << c.texto;
        EXPECT_EQ(ApararControlesDireita(c.texto), c.direita) << c.texto;
    }
}

}  // namespace
}  // namespace zel
