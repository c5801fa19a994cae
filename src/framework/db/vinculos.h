#pragma once

#include <mysql.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/sql/parametro.h"

namespace zel {

// The client-side buffers of a statement's bound values, one per "?"; they
// must outlive mysql_stmt_execute. Each value is bound with its declared
// type (or its own, when none was declared); null binds SQL NULL.
class Vinculos {
  public:
    explicit Vinculos(std::size_t n);

    // A text parameter is bound where its characters lie: `p` must outlive
    // the statement's execution.
    void Vincular(std::size_t i, const Parametro& p);
    MYSQL_BIND* Binds() { return binds_.data(); }

  private:
    void Texto(std::size_t i, std::string valor, enum_field_types tipo);

    std::vector<MYSQL_BIND> binds_;
    std::vector<std::string> textos_;
    std::vector<long long> inteiros_;
    std::vector<double> reais_;
    std::vector<MYSQL_TIME> tempos_;
};

}  // namespace zel
