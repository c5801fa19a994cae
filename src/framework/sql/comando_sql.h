#pragma once

#include <string>

#include "framework/sql/parametro.h"
#include "framework/sql/sql_traduzido.h"

namespace zel {

// A statement ready to run: its text read once for its ":name" parameters,
// and one value for each distinct name, in the order the text first names
// them. The connection runs it without reading the text again.
struct ComandoSql {
    std::string Original;  // as written: the key of its prepared statement, shown in errors
    SqlTraduzido Traducao;
    Parametros Valores;  // Valores[i] binds Traducao.Nomes[i]
};

// Values by position: the i-th goes to the i-th distinct name, whatever the
// names are. The connection refuses a count that differs from the names'.
ComandoSql ComandoPorPosicao(std::string sql, Parametros valores);

// Values by name (any case): each name of the text takes the first value of
// that name. Throws zel::Exception when a name has none; values the text
// does not use are left out.
ComandoSql ComandoPorNome(std::string sql, const Parametros& nomeados);

}  // namespace zel
