#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/variant.h"

namespace zel {

// A result column: its name and the kind of value it holds.
struct TColuna {
    std::string Nome;
    TipoCampo Tipo = TipoCampo::String;
    unsigned Decimais = 0;  // digits after the point, for decimal columns
};

class TDataSet;

// One row of a dataset. Fields are found by name without regard to case; an
// unknown name throws zel::Exception. Null reads as "", 0 or a zero date.
class TLinha {
  public:
    TLinha(const TDataSet& dados, std::size_t indice) : dados_(&dados), indice_(indice) {}

    bool IsNull(std::string_view campo) const;
    std::string AsString(std::string_view campo) const;
    int AsInteger(std::string_view campo) const;
    std::int64_t AsInt64(std::string_view campo) const;
    double AsFloat(std::string_view campo) const;
    // Read from the decimal text the server sent, never through double.
    Currency AsCurrency(std::string_view campo) const;
    TDateTime AsDateTime(std::string_view campo) const;
    bool AsBoolean(std::string_view campo) const;
    // The value with its column's kind (integer, float, currency, date, text).
    Variant Valor(std::string_view campo) const;
    Variant Valor(std::size_t coluna) const;

  private:
    const std::optional<std::string>& Celula(std::string_view campo) const;

    const TDataSet* dados_;
    std::size_t indice_;
};

// A result set held in memory: column names and rows of nullable texts,
// exactly as the server wrote them. Read it with a cursor (First, Next, Eof
// and the field reads of the current row) or iterate its rows.
class TDataSet {
  public:
    using Celulas = std::vector<std::optional<std::string>>;

    TDataSet() = default;
    explicit TDataSet(std::vector<TColuna> colunas) : colunas_(std::move(colunas)) {}

    void AcrescentarLinha(Celulas celulas);

    const std::vector<TColuna>& Colunas() const { return colunas_; }
    std::size_t FieldCount() const { return colunas_.size(); }
    // Index of a field by name (any case), or nullopt.
    std::optional<std::size_t> IndiceCampo(std::string_view campo) const;
    bool TemCampo(std::string_view campo) const { return IndiceCampo(campo).has_value(); }

    int RecordCount() const { return static_cast<int>(linhas_.size()); }
    bool IsEmpty() const { return linhas_.empty(); }
    void First() { cursor_ = 0; }
    void Next() {
        if (cursor_ < linhas_.size()) ++cursor_;
    }
    bool Eof() const { return cursor_ >= linhas_.size(); }
    int RecNo() const { return static_cast<int>(cursor_) + 1; }

    // The current row; throws zel::Exception past the end.
    TLinha Atual() const;
    TLinha Linha(std::size_t indice) const;
    const Celulas& CelulasDaLinha(std::size_t indice) const { return linhas_.at(indice); }

    // Reads of the current row.
    bool IsNull(std::string_view campo) const { return Atual().IsNull(campo); }
    std::string AsString(std::string_view campo) const { return Atual().AsString(campo); }
    int AsInteger(std::string_view campo) const { return Atual().AsInteger(campo); }
    std::int64_t AsInt64(std::string_view campo) const { return Atual().AsInt64(campo); }
    double AsFloat(std::string_view campo) const { return Atual().AsFloat(campo); }
    Currency AsCurrency(std::string_view campo) const { return Atual().AsCurrency(campo); }
    TDateTime AsDateTime(std::string_view campo) const { return Atual().AsDateTime(campo); }
    bool AsBoolean(std::string_view campo) const { return Atual().AsBoolean(campo); }
    Variant Valor(std::string_view campo) const { return Atual().Valor(campo); }

    class Iterador {
      public:
        Iterador(const TDataSet* d, std::size_t i) : d_(d), i_(i) {}
        TLinha operator*() const { return d_->Linha(i_); }
        Iterador& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterador& o) const { return i_ == o.i_; }

      private:
        const TDataSet* d_;
        std::size_t i_;
    };
    Iterador begin() const { return {this, 0}; }
    Iterador end() const { return {this, linhas_.size()}; }

  private:
    std::vector<TColuna> colunas_;
    std::vector<Celulas> linhas_;
    std::size_t cursor_ = 0;
};

}  // namespace zel
