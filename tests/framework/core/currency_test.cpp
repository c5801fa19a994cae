/*
 * Checks Currency, a fixed-point amount with four decimal places whose Raw() value is the amount
 * times 10000 in a signed 64-bit integer (12.5 is 125000). Parsing is exact, a fifth decimal
 * rounds half to even, and text beyond the 64-bit range throws Exception instead of wrapping.
 * Sums, products and quotients stay exact or round the same way.
 */
#include "framework/core/currency.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/errors.h"

namespace zel {
namespace {

TEST(Currency, ParsesDecimalTextExactly) {
    struct Caso {
        const char* texto;
        std::int64_t raw;
    } casos[] = {
        {"0", 0},
        {"12.5", 125000},
        {"-0.0001", -1},
        {" 3 ", 30000},
        {"0,25", 2500},
        {"1234567.8912", 12345678912},
        {"+7.10", 71000},
        {"0.00005", 0},
        {"0.00015", 2},
        {"-0.00025", -2},
        {".5", 5000},
        // Either side of 18 characters (64-bit digits, then 128-bit ones).
        {"12345678901234.56", 123456789012345600},
        {"123456789012345.67", 1234567890123456700},
        {"0.000000000000000015", 0},
        {"0.0000000000000000150", 0},
        {"0000000000000000001.5", 15000},
        // The ends of the 64-bit amount.
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
    };
    for (const auto& c : casos) EXPECT_EQ(Currency::Parse(c.texto).Raw(), c.raw) << c.texto;
}

// Exponents, lone signs, repeated separators and values one past INT64_MAX or INT64_MIN all throw.
TEST(Currency, RejectsMalformedText) {
    // Beyond the 64-bit amount: refused, never wrapped around.
    for (const char* t : {"", "-", "1.2.3", "abc", "1e5", "12,3.4", "922337203685477.5808",
                          "-922337203685477.5809", "99999999999999999999", "1000000000000000000.0"})
        EXPECT_THROW(Currency::Parse(t), Exception) << t;
}

// Trailing zeros are dropped, and a whole amount is written without a decimal mark.
TEST(Currency, ShortestTextForm) {
    EXPECT_EQ(Currency::Parse("12.5000").ToString(), "12.5");
    EXPECT_EQ(Currency::Parse("-0.0001").ToString(), "-0.0001");
    EXPECT_EQ(Currency::FromInteger(3).ToString(), "3");
    EXPECT_EQ(Currency::Parse("-10.05").ToString(), "-10.05");
}

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency soma;
    // Each 0.1 is exactly raw 1000, so a thousand additions reach exactly 100, where doubles would
    // drift.
    for (int i = 0; i < 1000; ++i) soma += Currency::Parse("0.1");
    EXPECT_EQ(soma, Currency::FromInteger(100));
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEven) {
    // 0.0001 * 0.5 = 0.00005 -> 0 (even); 0.0003 * 0.5 = 0.00015 -> 0.0002
    EXPECT_EQ((Currency::Parse("0.0001") * Currency::Parse("0.5")).Raw(), 0);
    EXPECT_EQ((Currency::Parse("0.0003") * Currency::Parse("0.5")).Raw(), 2);
    EXPECT_EQ((Currency::Parse("3.5") * Currency::Parse("2")).ToString(), "7");
    // 10/3 is 3.33333…, which rounds to 3.3333; -2/3 is -0.66666…, which rounds to -0.6667.
    EXPECT_EQ((Currency::FromInteger(10) / Currency::FromInteger(3)).ToString(), "3.3333");
    EXPECT_EQ((Currency::FromInteger(-2) / Currency::FromInteger(3)).ToString(), "-0.6667");
    // A default Currency is zero (as the sum starting at zero above shows), so dividing by it
    // throws.
    EXPECT_THROW(Currency::FromInteger(1) / Currency(), Exception);
}

}  // namespace
}  // namespace zel
