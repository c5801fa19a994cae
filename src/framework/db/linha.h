#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/variant.h"

namespace zel {

class DataSet;

// One row of a dataset. Fields are found by name without regard to case; an
// unknown name throws zel::Exception. Null reads as "", 0 or a zero date.
class Linha {
  public:
    Linha(const DataSet& dados, std::size_t indice) : dados_(&dados), indice_(indice) {}

    bool IsNull(std::string_view campo) const;
    std::string AsString(std::string_view campo) const;
    int AsInteger(std::string_view campo) const;
    std::int64_t AsInt64(std::string_view campo) const;
    double AsFloat(std::string_view campo) const;
    // Read from the decimal text the server sent, never through double.
    Currency AsCurrency(std::string_view campo) const;
    Currency AsCurrency(std::size_t coluna) const;
    TDateTime AsDateTime(std::string_view campo) const;
    bool AsBoolean(std::string_view campo) const;
    // The value with its column's kind (integer, float, currency, date, text).
    Variant Valor(std::string_view campo) const;
    Variant Valor(std::size_t coluna) const;

  private:
    std::size_t Indice(std::string_view campo) const;
    const std::optional<std::string>& Celula(std::string_view campo) const;

    const DataSet* dados_;
    std::size_t indice_;
};

}  // namespace zel
