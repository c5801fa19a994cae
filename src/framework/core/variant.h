#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"

namespace zel {

// Data types of statement parameters and result columns.
enum class TipoCampo { Desconhecido, String, Integer, LargeInt, Float, Currency, Date, DateTime, Boolean, Blob };

// A nullable value as statements take and return them: null, integer,
// float, text, date-time, currency or Boolean. Conversions between kinds
// follow the suite's variants: numbers and dates read from text, text made
// from numbers with "." as decimal mark. A failed conversion throws
// zel::Exception naming the value.
class Variant {
public:
    using Armazenamento =
        std::variant<std::monostate, std::int64_t, double, std::string, TDateTime, Currency, bool>;

    Variant() = default;
    Variant(int v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(std::int64_t v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(TDateTime v) : v_(v) {}
    Variant(Currency v) : v_(v) {}
    Variant(bool v) : v_(v) {}

    static Variant Null() { return Variant(); }

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Armazenamento& Valor() const { return v_; }
    // The natural parameter type of the held kind.
    TipoCampo Tipo() const;

    std::int64_t AsInt64() const;
    int AsInteger() const;
    double AsFloat() const;
    std::string AsString() const;  // null gives ""
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    bool operator==(const Variant& o) const = default;

private:
    Armazenamento v_;
};

}  // namespace zel
