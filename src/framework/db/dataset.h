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
#include "framework/db/coluna.h"
#include "framework/db/linha.h"

namespace zel {

// A result set held in memory: column names and rows of nullable texts,
// exactly as the server wrote them. Read it with a cursor (First, Next, Eof
// and the field reads of the current row) or iterate its rows.
class DataSet {
  public:
    using Celulas = std::vector<std::optional<std::string>>;

    DataSet() = default;
    explicit DataSet(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {}

    void AcrescentarLinha(Celulas celulas);

    const std::vector<Coluna>& Colunas() const { return colunas_; }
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
    Linha Atual() const;
    Linha LinhaNa(std::size_t indice) const;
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
        Iterador(const DataSet* d, std::size_t i) : d_(d), i_(i) {}
        Linha operator*() const { return d_->LinhaNa(i_); }
        Iterador& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterador& o) const { return i_ == o.i_; }

      private:
        const DataSet* d_;
        std::size_t i_;
    };
    Iterador begin() const { return {this, 0}; }
    Iterador end() const { return {this, linhas_.size()}; }

  private:
    std::vector<Coluna> colunas_;
    std::vector<Celulas> linhas_;
    std::size_t cursor_ = 0;
};

}  // namespace zel
