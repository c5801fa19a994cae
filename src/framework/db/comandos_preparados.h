#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/sql/sql_traduzido.h"

struct st_mysql_stmt;

namespace zel {

// The server-side prepared statements of one connection, kept by their
// text so that a statement run again is only executed, not prepared again.
// Bounded: past the limit the least recently used one is closed. The owner
// empties it whenever its session ends (closed, reopened or lost), because
// a statement handle is valid only in the session that prepared it.
class ComandosPreparados {
  public:
    static constexpr std::size_t kLimitePadrao = 64;

    struct FechaStmt {
        void operator()(st_mysql_stmt* s) const;
    };
    using Stmt = std::unique_ptr<st_mysql_stmt, FechaStmt>;

    // A statement prepared from the translated text of `Original`.
    struct Comando {
        std::string Original;
        SqlTraduzido Traducao;
        Stmt Handle;
    };

    explicit ComandosPreparados(std::size_t limite = kLimitePadrao) : limite_(limite) {}
    ComandosPreparados(const ComandosPreparados&) = delete;
    ComandosPreparados& operator=(const ComandosPreparados&) = delete;

    // The statement kept for this text, now the most recently used; nullptr
    // when there is none.
    Comando* Achar(std::string_view original);
    // Keeps a freshly prepared statement (replacing one of the same text),
    // closing the least recently used ones beyond the limit.
    Comando& Guardar(Comando comando);
    // Closes the statement of this text, if kept (after it failed, its
    // state is not trusted).
    void Descartar(std::string_view original);
    // Closes every statement.
    void Limpar();

    std::size_t Tamanho() const { return ordem_.size(); }
    std::size_t Limite() const { return limite_; }
    // At least 1; a smaller limit closes the oldest statements at once.
    void DefinirLimite(std::size_t limite);

  private:
    void Ajustar();

    std::size_t limite_;
    std::list<Comando> ordem_;  // most recently used first
    // Keys point into the list's own strings, which never move.
    std::unordered_map<std::string_view, std::list<Comando>::iterator> indice_;
};

}  // namespace zel
