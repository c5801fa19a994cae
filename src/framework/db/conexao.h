#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/db/comandos_preparados.h"
#include "framework/db/dados_conexao.h"
#include "framework/db/dataset.h"
#include "framework/db/erro_banco.h"
#include "framework/sql/comando_sql.h"
#include "framework/sql/parametro.h"

struct st_mysql;

namespace zel {

// One client connection to the MySQL/MariaDB server (utf8mb4). Statements
// carrying values run as server-side prepared statements: the ":name"
// parameters become "?" and are bound by position of first appearance, so
// no value ever enters the statement text. Results are read whole into a
// DataSet as the server's text. Statements commit on their own.
//
// "Rows affected" of an UPDATE counts the rows its WHERE found, also those
// whose values did not change, so that callers can tell "row exists" apart
// from "no such row".
class Conexao {
  public:
    Conexao();
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // Closes any open session first. Throws ErroBanco with the server's message.
    void Conectar(const DadosConexao& dados);
    void Desconectar();
    bool Conectado() const { return mysql_ != nullptr; }
    // The values of the last connection attempt.
    const DadosConexao& Dados() const { return dados_; }

    // Runs one statement; answers the rows affected.
    std::uint64_t Executar(std::string_view sql, const Parametros& parametros = {});
    // Runs one statement and reads its whole result set (empty, without
    // columns, for a statement that returns none).
    std::unique_ptr<DataSet> Abrir(std::string_view sql, const Parametros& parametros = {});
    // The same for a statement whose text was already read (a builder's).
    std::uint64_t Executar(const ComandoSql& comando);
    std::unique_ptr<DataSet> Abrir(const ComandoSql& comando);

    // Statements with parameters stay prepared, by their text, up to a
    // limit (least recently used closed first); all are closed when the
    // session closes, is reopened or is found lost, and the next use
    // prepares them again.
    std::size_t ComandosPreparadosGuardados() const { return preparados_.Tamanho(); }
    void DefinirLimiteDeComandos(std::size_t limite);

  private:
    struct Resultado;
    // `traducao` is the statement already read, or nullptr to read it here.
    Resultado Rodar(std::string_view sql, const SqlTraduzido* traducao,
                    const Parametros& parametros, bool lerLinhas);
    Resultado RodarTexto(const std::string& sql, bool lerLinhas);
    ComandosPreparados::Comando& Preparar(std::string_view sql, const SqlTraduzido& t);
    Resultado RodarPreparado(ComandosPreparados::Comando& comando, const Parametros& parametros,
                             bool lerLinhas);
    // Runs a kept statement; one that fails is closed (all of them when the
    // session is lost).
    Resultado ExecutarGuardado(ComandosPreparados::Comando& comando, const Parametros& parametros,
                               bool lerLinhas);
    Resultado ExecutarPreparado(ComandosPreparados::Comando& comando, const Parametros& parametros,
                                bool lerLinhas);
    st_mysql* Sessao(std::string_view sql);

    st_mysql* mysql_ = nullptr;
    DadosConexao dados_;
    ComandosPreparados preparados_;
};

}  // namespace zel
