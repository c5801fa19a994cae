#include "framework/core/currency.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "framework/core/errors.h"

namespace zel {
namespace {

// Products of two 64-bit amounts need 128 bits before rounding.
__extension__ typedef __int128 Int128;

// Rounds num/den (den > 0) to the nearest integer, ties to even.
Int128 DivRoundHalfEven(Int128 num, Int128 den) {
    Int128 q = num / den;
    Int128 r = num % den;
    if (r < 0) {  // floor division
        r += den;
        q -= 1;
    }
    const Int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
    return q;
}

}  // namespace

Currency Currency::FromDouble(double value) {
    return Currency(static_cast<std::int64_t>(std::nearbyint(value * kScale)));
}

Currency Currency::Parse(std::string_view text) {
    auto fail = [&]() -> Currency {
        throw Exception("\"" + std::string(text) + "\" não é um valor monetário válido");
    };
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view t = text.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return fail();
    Int128 mantissa = 0;
    int decimals = 0;
    bool seenMark = false, seenDigit = false;
    // Digits and at most one decimal mark into M; false on anything else.
    auto ler = [&]<class M>(M& m) {
        for (char c : t) {
            if (c >= '0' && c <= '9') {
                seenDigit = true;
                if constexpr (sizeof(M) > 8) {
                    if (m > (static_cast<Int128>(1) << 100)) return false;
                }
                m = m * 10 + static_cast<M>(c - '0');
                if (seenMark) ++decimals;
            } else if ((c == '.' || c == ',') && !seenMark) {
                seenMark = true;
            } else {
                return false;
            }
        }
        return true;
    };
    // Up to 18 characters the digits fit 64 bits: the database's DECIMAL
    // texts are read without 128-bit arithmetic.
    if (t.size() <= 18) {
        std::uint64_t m = 0;
        if (!ler(m)) return fail();
        mantissa = m;
    } else if (!ler(mantissa)) {
        return fail();
    }
    if (!seenDigit) return fail();
    Int128 raw = 0;
    if (decimals <= 4) {
        // Up to four decimals (the database's DECIMAL(x,4) and narrower) the
        // value is exact: no rounding, no 128-bit division.
        raw = mantissa;
        for (int i = decimals; i < 4; ++i) raw *= 10;
    } else {
        Int128 den = 1;
        for (int i = 0; i < decimals; ++i) den *= 10;
        raw = DivRoundHalfEven(mantissa * kScale, den);
    }
    if (negative) raw = -raw;
    // Beyond the 64-bit amount the text is refused, not wrapped around.
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min())
        return fail();
    return Currency(static_cast<std::int64_t>(raw));
}

std::string Currency::ToString() const {
    const bool negative = raw_ < 0;
    const std::uint64_t mag =
        negative ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
    std::string out = negative ? "-" : "";
    out += std::to_string(mag / kScale);
    std::uint64_t frac = mag % kScale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

Currency Currency::operator*(Currency o) const {
    return Currency(
        static_cast<std::int64_t>(DivRoundHalfEven(static_cast<Int128>(raw_) * o.raw_, kScale)));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw Exception("Divisão por zero");
    Int128 num = static_cast<Int128>(raw_) * kScale;
    Int128 den = o.raw_;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(static_cast<std::int64_t>(DivRoundHalfEven(num, den)));
}

}  // namespace zel
