#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

// The columns of a result, shared by every dataset cut from it (a block read
// ahead hands out one per document), with what readers resolved against
// them: a row mapper finds the positions of its columns once per result,
// not once per row or per entity.
class CabecalhoDados {
  public:
    explicit CabecalhoDados(std::vector<Coluna> colunas) : colunas_(std::move(colunas)) {}
    CabecalhoDados(const CabecalhoDados&) = delete;
    CabecalhoDados& operator=(const CabecalhoDados&) = delete;

    const std::vector<Coluna>& Colunas() const { return colunas_; }
    // Index of a column by name (any case), or nullopt.
    std::optional<std::size_t> IndiceCampo(std::string_view campo) const;

    // What `criar` makes for `chave`, made once per header and kept with it
    // (a failure keeps nothing). The key is the address of something that
    // outlives every header, such as a class's property table.
    template <class T>
    std::shared_ptr<const T> Resolvido(const void* chave,
                                       const std::function<std::shared_ptr<const T>()>& criar) const {
        return std::static_pointer_cast<const T>(
            ResolvidoBruto(chave, [&]() -> std::shared_ptr<const void> { return criar(); }));
    }

  private:
    std::shared_ptr<const void> ResolvidoBruto(
        const void* chave, const std::function<std::shared_ptr<const void>()>& criar) const;

    std::vector<Coluna> colunas_;
    mutable std::mutex mutex_;
    mutable std::vector<std::pair<const void*, std::shared_ptr<const void>>> resolvidos_;
};

// A result set held in memory: column names and rows of nullable texts,
// exactly as the server wrote them. Read it with a cursor (First, Next, Eof
// and the field reads of the current row) or iterate its rows.
class DataSet {
  public:
    using Celulas = std::vector<std::optional<std::string>>;

    DataSet() : DataSet(std::vector<Coluna>{}) {}
    explicit DataSet(std::vector<Coluna> colunas)
        : cabecalho_(std::make_shared<const CabecalhoDados>(std::move(colunas))) {}
    // Rows of the same columns as another result (and what was resolved on them).
    explicit DataSet(std::shared_ptr<const CabecalhoDados> cabecalho)
        : cabecalho_(std::move(cabecalho)) {}

    void AcrescentarLinha(Celulas celulas);
    // A row another dataset holds, shared rather than copied (a block read
    // ahead hands its rows out per document this way). It may carry cells
    // past this dataset's columns, which no read reaches (the column that
    // only grouped the block's rows, kept last).
    void AcrescentarLinha(std::shared_ptr<const Celulas> celulas);
    const std::shared_ptr<const Celulas>& LinhaCompartilhada(std::size_t indice) const {
        return linhas_.at(indice);
    }

    const std::vector<Coluna>& Colunas() const { return cabecalho_->Colunas(); }
    const std::shared_ptr<const CabecalhoDados>& Cabecalho() const { return cabecalho_; }
    std::size_t FieldCount() const { return Colunas().size(); }
    // Index of a field by name (any case), or nullopt.
    std::optional<std::size_t> IndiceCampo(std::string_view campo) const {
        return cabecalho_->IndiceCampo(campo);
    }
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
    const Celulas& CelulasDaLinha(std::size_t indice) const { return *linhas_.at(indice); }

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
    std::shared_ptr<const CabecalhoDados> cabecalho_;
    // Rows are immutable once added, so datasets may share them.
    std::vector<std::shared_ptr<const Celulas>> linhas_;
    std::size_t cursor_ = 0;
};

}  // namespace zel
