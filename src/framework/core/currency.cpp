#include "framework/core/currency.h"

#include <cmath>
#include <cstdlib>

#include "framework/core/errors.h"

namespace zel {
namespace {

// Products of two 64-bit amounts need 128 bits before rounding.
__extension__ typedef __int128 Int128;

// Rounds num/den (den > 0) to the nearest integer, ties to even.
std::int64_t DivRoundHalfEven(Int128 num, Int128 den) {
    Int128 q = num / den;
    Int128 r = num % den;
    if (r < 0) {  // floor division
        r += den;
        q -= 1;
    }
    const Int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) q += 1;
    return static_cast<std::int64_t>(q);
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
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (mantissa > (static_cast<Int128>(1) << 100)) return fail();
            mantissa = mantissa * 10 + (c - '0');
            if (seenMark) ++decimals;
        } else if ((c == '.' || c == ',') && !seenMark) {
            seenMark = true;
        } else {
            return fail();
        }
    }
    if (!seenDigit) return fail();
    std::int64_t raw = 0;
    if (decimals <= 4) {
        // Up to four decimals (the database's DECIMAL(x,4) and narrower) the
        // value is exact: no rounding, no 128-bit division.
        for (int i = decimals; i < 4; ++i) mantissa *= 10;
        raw = static_cast<std::int64_t>(mantissa);
    } else {
        Int128 den = 1;
        for (int i = 0; i < decimals; ++i) den *= 10;
        raw = DivRoundHalfEven(mantissa * kScale, den);
    }
    return Currency(negative ? -raw : raw);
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
    return Currency(DivRoundHalfEven(static_cast<Int128>(raw_) * o.raw_, kScale));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw Exception("Divisão por zero");
    Int128 num = static_cast<Int128>(raw_) * kScale;
    Int128 den = o.raw_;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Currency(DivRoundHalfEven(num, den));
}

}  // namespace zel
