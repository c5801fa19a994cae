#include "framework/core/variant.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "framework/core/errors.h"
#include "support/locale_pt_br.h"

namespace zel {
namespace {

TEST(Variant, ConvertsBetweenKinds) {
    EXPECT_TRUE(Variant().IsNull());
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_EQ(Variant(" -7 ").AsInt64(), -7);
    EXPECT_EQ(Variant("12.3400").AsCurrency(), Currency::Parse("12.34"));
    EXPECT_EQ(Variant(Currency::Parse("1.5")).AsString(), "1.5");
    EXPECT_EQ(Variant("2015-12-08 10:30:00").AsDateTime(), TDateTime::Encode(2015, 12, 8, 10, 30));
    EXPECT_EQ(Variant("2015-12-08").AsDateTime(), TDateTime::Encode(2015, 12, 8));
    EXPECT_TRUE(Variant("0000-00-00 00:00:00").AsDateTime().IsZero());
    EXPECT_EQ(Variant(TDateTime::Encode(2015, 12, 8)).AsString(), "2015-12-08");
    EXPECT_DOUBLE_EQ(Variant("0,5").AsFloat(), 0.5);
    EXPECT_EQ(Variant().AsString(), "");
}

// The server's date forms are read by position; the other forms the
// reading always took still give what they gave.
TEST(Variant, DatesInEveryAcceptedForm) {
    const struct {
        const char* texto;
        TDateTime esperado;
    } casos[] = {
        {"2015-12-08", TDateTime::Encode(2015, 12, 8)},
        {"2015-12-08 10:30:59", TDateTime::Encode(2015, 12, 8, 10, 30, 59)},
        {"2015-12-08 10:30:59.999999", TDateTime::Encode(2015, 12, 8, 10, 30, 59, 999)},
        {"0000-00-00", TDateTime()},
        {"2015-12-08T10:30:59", TDateTime::Encode(2015, 12, 8, 10, 30, 59)},
        {"2015-12-08 10:30:59x", TDateTime::Encode(2015, 12, 8, 10, 30, 59)},
        {"2015-1-8", TDateTime::Encode(2015, 1, 8)},
    };
    for (const auto& c : casos) EXPECT_EQ(Variant(c.texto).AsDateTime(), c.esperado) << c.texto;
    for (const char* ruim : {"2015-12-08 10:30", "2015/12/08", "2015-12-0a"})
        EXPECT_THROW((void)Variant(ruim).AsDateTime(), Exception) << ruim;
}

TEST(Variant, FailedConversionsNameTheValue) {
    try {
        (void)Variant("abc").AsInteger();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos);
    }
    EXPECT_THROW((void)Variant("9999999999").AsInteger(), Exception);
    EXPECT_THROW((void)Variant("talvez").AsBoolean(), Exception);
    EXPECT_THROW((void)Variant("ontem").AsDateTime(), Exception);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

TEST(Variant, TextFormsIgnoreAPtBrProcessLocale) {
    teste::LocalePtBr ptBr;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5");  // the locale is really in force
    EXPECT_EQ(Variant(1.5).AsString(), "1.5");
    EXPECT_DOUBLE_EQ(Variant("2.25").AsFloat(), 2.25);
    EXPECT_EQ(Variant("2015-12-08 10:30:00.250").AsDateTime(),
              TDateTime::Encode(2015, 12, 8, 10, 30, 0, 250));
}

}  // namespace
}  // namespace zel
