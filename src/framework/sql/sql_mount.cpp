/*
 * Accumulates columns with typed values, then renders an UPDATE, INSERT or REPLACE whose values
 * appear only as ":name" placeholders or raw expressions. campos_ keeps the column order, params_
 * the values to bind and expressoes_ the raw SQL by column; the WHERE text and its values are kept
 * apart. Comando joins column and WHERE values, translates the rendered text and checks that the
 * names are neither ambiguous nor unused.
 */
#include "framework/sql/sql_mount.h"

#include <algorithm>
#include <utility>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"

namespace zel {

TSqlMount::TSqlMount(int sqlMountType, std::string tableName)
    : tipo_(sqlMountType), tabela_(std::move(tableName)) {}

// campos_ fixes where the column appears in the text; params_ carries the value bound to its
// ":name".
void TSqlMount::AddField(const std::string& name, const Variant& value, TipoCampo dataType) {
    campos_.push_back(name);
    params_.push_back(Parametro{name, dataType, value});
}

void TSqlMount::AddString(const std::string& name, const std::string& value) {
    AddField(name, Variant(value), TipoCampo::String);
}

void TSqlMount::AddInteger(const std::string& name, int value) {
    AddField(name, Variant(value), TipoCampo::Integer);
}

void TSqlMount::AddInt64(const std::string& name, std::int64_t value) {
    AddField(name, Variant(value), TipoCampo::LargeInt);
}

void TSqlMount::AddCurrency(const std::string& name, Currency value) {
    AddField(name, Variant(value), TipoCampo::Currency);
}

void TSqlMount::AddDate(const std::string& name, TDateTime value) {
    AddField(name, Variant(value), TipoCampo::Date);
}

void TSqlMount::AddDateTime(const std::string& name, TDateTime value) {
    AddField(name, Variant(value), TipoCampo::DateTime);
}

// No parameter is added, because the column is written with the expression and has no ":name". An
// empty expression falls back to ":name" in ValorCampo, and that name then needs a value of its
// own in Comando.
void TSqlMount::AddExpression(const std::string& name, const std::string& expression) {
    campos_.push_back(name);
    expressoes_[name] = expression;
}

void TSqlMount::ExigirNaoInsert() const {
    if (tipo_ == Insert) throw Exception("SqlWhere nao permitido para insert.");
}

void TSqlMount::SetSqlWhere(const std::string& sqlWhere) {
    ExigirNaoInsert();
    sqlWhere_ = sqlWhere;
}

const std::string& TSqlMount::GetSqlWhere() const {
    ExigirNaoInsert();
    return sqlWhere_;
}

void TSqlMount::AddWhereValue(const std::string& name, const Variant& value, TipoCampo dataType) {
    ExigirNaoInsert();
    whereParams_.push_back(Parametro{name, dataType, value});
}

std::string TSqlMount::ValorCampo(const std::string& name) const {
    const auto it = expressoes_.find(name);
    // A non-empty expression replaces the placeholder; for example, AddExpression("alterado",
    // "now()") gives "alterado = now()" in an update.
    if (it != expressoes_.end() && !it->second.empty()) return it->second;
    return ":" + name;
}

std::vector<std::string> TSqlMount::GetSQL() const {
    if (campos_.empty()) throw Exception("Nao ha campos para gerar a instrucao sql.");
    std::vector<std::string> linhas;
    if (tipo_ == Update) {
        linhas.push_back(" update " + tabela_ + " set ");
        for (std::size_t i = 0; i < campos_.size(); ++i) {
            // Only the first column has no leading comma, so the lines read " update t set ", "a =
            // :a", ",b = :b", and then the WHERE text.
            linhas.push_back((i == 0 ? "" : ",") + campos_[i] + " = " + ValorCampo(campos_[i]));
        }
        linhas.push_back(sqlWhere_);
        return linhas;
    }
    if (tipo_ == Insert || tipo_ == Replace) {
        linhas.push_back((tipo_ == Insert ? "insert into " : "replace into ") + tabela_ + " ( ");
        for (std::size_t i = 0; i < campos_.size(); ++i) {
            linhas.push_back((i == 0 ? "" : ",") + campos_[i]);
        }
        linhas.push_back(" ) ");
        linhas.push_back(" values ( ");
        for (std::size_t i = 0; i < campos_.size(); ++i) {
            linhas.push_back((i == 0 ? "" : ",") + ValorCampo(campos_[i]));
        }
        linhas.push_back(" ) ");
        return linhas;
    }
    throw Exception("SQLMountType inválido.");
}

std::string TSqlMount::GetSQLText() const {
    std::string texto;
    for (const auto& linha : GetSQL()) {
        if (!texto.empty()) texto += '\n';
        texto += linha;
    }
    return texto;
}

ComandoSql TSqlMount::Comando() const {
    auto mesmoNome = [](const std::string& nome) {
        return [&nome](const Parametro& p) { return IguaisSemCaixaAscii(p.Nome, nome); };
    };
    // Checked before merging: ComandoPorNome takes the first value of a name, so a WHERE value
    // that shares a column's name would be shadowed by the column's value.
    for (const auto& w : whereParams_) {
        if (std::any_of(params_.begin(), params_.end(), mesmoNome(w.Nome))) {
            throw Exception("Parâmetro do where com o nome de uma coluna: " + w.Nome);
        }
    }
    Parametros todos = params_;
    todos.insert(todos.end(), whereParams_.begin(), whereParams_.end());
    ComandoSql comando = ComandoPorNome(GetSQLText(), todos);
    // Only an update's text holds the WHERE. For a replace, the WHERE values never reach the text,
    // and ComandoPorNome leaves them out.
    if (tipo_ == Update) {
        const auto& nomes = comando.Traducao.Nomes;
        for (const auto& w : whereParams_) {
            if (std::none_of(nomes.begin(), nomes.end(), [&](const std::string& n) {
                    return IguaisSemCaixaAscii(n, w.Nome);
                })) {
                throw Exception("Parâmetro do where ausente do texto: " + w.Nome);
            }
        }
    }
    return comando;
}

// whereParams_ and sqlWhere_ are kept, so the same WHERE can serve a new set of columns.
void TSqlMount::Clear() {
    campos_.clear();
    params_.clear();
    expressoes_.clear();
}

}  // namespace zel
