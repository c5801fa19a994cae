#pragma once

// A set of values of one scoped enumeration (the suite's "set of"), held as
// a bit mask by ordinal. As a property it is written by its element names
// in ordinal order, separated by commas; the set type needs its own name,
// given next to the enum by a function found by argument-dependent lookup
// (std types only; the element names come from the enum itself):
//
//   enum class TFormaPagto { fpDinheiro, fpCartao, fpCheque };
//   constexpr std::string_view SetNameOf(TFormaPagto) { return "TFormasPagto"; }
//   ...
//   p.Add("Aceitas", &TLoja::FAceitas);   // EnumSet<TFormaPagto>

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "framework/core/enum_contagem.h"

namespace zel {

template <class E>
requires std::is_enum_v<E>
class EnumSet {
  public:
    static_assert(kQuantidadeDeValores<E> <= 64, "a set holds enumerations of up to 64 values");

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> valores) {
        for (const E v : valores) Include(v);
    }
    // Bits by ordinal; bits beyond the enumeration's values are dropped.
    static constexpr EnumSet FromMask(std::uint64_t mask) {
        EnumSet s;
        s.bits_ = mask & Todos();
        return s;
    }

    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr EnumSet& Include(E v) {
        bits_ |= Bit(v);
        return *this;
    }
    constexpr EnumSet& Exclude(E v) {
        bits_ &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint64_t Mask() const { return bits_; }
    constexpr bool operator==(const EnumSet&) const = default;

  private:
    static constexpr std::uint64_t Bit(E v) {
        return std::uint64_t{1} << static_cast<unsigned>(static_cast<int>(v));
    }
    static constexpr std::uint64_t Todos() {
        constexpr auto n = kQuantidadeDeValores<E>;
        return n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    }

    std::uint64_t bits_ = 0;
};

}  // namespace zel
