#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/variant.h"
#include "framework/sql/comando_sql.h"
#include "framework/sql/parametro.h"

namespace zel {

// Builds one INSERT, REPLACE or UPDATE for one table. Values never enter the
// text: each column is written as ":" + its name and its value travels in
// Params(), bound by the data module. A column added with AddExpression is
// written with that raw SQL instead (the caller answers for its content).
// The WHERE text of an update takes its values the same way: write
// ":name" in it and give the value with AddWhereValue.
class TSqlMount {
  public:
    static constexpr int Update = 0;
    static constexpr int Insert = 1;
    static constexpr int Replace = 2;

    // The type is kept as given; an unknown one fails in GetSQL.
    TSqlMount(int sqlMountType, std::string tableName);

    void AddField(const std::string& name, const Variant& value, TipoCampo dataType);
    void AddString(const std::string& name, const std::string& value);
    void AddInteger(const std::string& name, int value);
    void AddInt64(const std::string& name, std::int64_t value);
    void AddCurrency(const std::string& name, Currency value);
    void AddDate(const std::string& name, TDateTime value);
    void AddDateTime(const std::string& name, TDateTime value);
    void AddExpression(const std::string& name, const std::string& expression);

    // Only updates use it; an insert refuses it, a replace ignores it.
    void SetSqlWhere(const std::string& sqlWhere);
    const std::string& GetSqlWhere() const;
    // The value of ":name" in the WHERE text, bound like the columns' (with
    // the value's own type unless one is given). An insert refuses it.
    void AddWhereValue(const std::string& name, const Variant& value,
                       TipoCampo dataType = TipoCampo::Desconhecido);
    const Parametros& WhereParams() const { return whereParams_; }

    std::vector<std::string> GetSQL() const;
    // The lines of GetSQL joined with line breaks.
    std::string GetSQLText() const;

    const Parametros& Params() const { return params_; }
    // A copy of the values for the local connection.
    Parametros LocalParams() const { return params_; }

    // The statement read once for its parameters, with the column and WHERE
    // values in the order its text names them: what the data module runs.
    // Throws zel::Exception when a name has no value, when a WHERE value
    // shares a column's name, or when an update's WHERE text does not use a
    // WHERE value (a misspelt name would otherwise widen the update).
    ComandoSql Comando() const;

    // Drops values, expressions and fields; table, type, SqlWhere and its
    // values stay.
    void Clear();

    int SQLMountType() const { return tipo_; }
    const std::string& TableName() const { return tabela_; }

  private:
    std::string ValorCampo(const std::string& name) const;
    void ExigirNaoInsert() const;

    int tipo_;
    std::string tabela_;
    std::vector<std::string> campos_;
    Parametros params_;
    std::map<std::string, std::string> expressoes_;
    std::string sqlWhere_;
    Parametros whereParams_;
};

}  // namespace zel
