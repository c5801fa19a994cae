#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace zel {

// Exact money: a signed 64-bit count of ten-thousandths (four decimals).
// Sums and differences are exact. Products and quotients are computed exactly
// and then rounded half to even to four decimals. Parsing reads the decimal
// text directly (never through double); more than four decimals round half
// to even. Conversion from double rounds half to even as well. Overflow
// beyond the 64-bit range is not checked (about 922 trillion reais).
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }
    static constexpr Currency FromInteger(std::int64_t units) { return Currency(units * kScale); }
    static Currency FromDouble(double value);
    // Accepts "-12", "12.5", "0,5" (comma as decimal mark), surrounding blanks.
    // Throws zel::Exception on any other text.
    static Currency Parse(std::string_view text);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kScale; }
    // Shortest plain form with "." as decimal mark: "12.5", "-0.0001", "3".
    std::string ToString() const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr Currency operator-() const { return Currency(-raw_); }
    constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
    constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;  // throws zel::Exception on division by zero
    constexpr Currency operator*(std::int64_t n) const { return Currency(raw_ * n); }

private:
    constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

}  // namespace zel
