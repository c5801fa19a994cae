#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/errors.h"
#include "framework/core/variant.h"
#include "framework/db/dataset.h"
#include "framework/sql/parametro.h"

struct st_mysql;

namespace zel {

struct SqlTraduzido;

// A failure reported by the database client or server. what() gives the
// server's message, the operation and, for statements, the statement text
// (never the parameter values, which may be secrets).
class EErroBanco : public Exception {
  public:
    EErroBanco(std::string mensagemServidor, unsigned codigo, std::string operacao,
               std::string comando);

    const std::string& MensagemServidor() const { return mensagem_; }
    unsigned Codigo() const { return codigo_; }
    const std::string& Operacao() const { return operacao_; }
    const std::string& Comando() const { return comando_; }

  private:
    std::string mensagem_;
    unsigned codigo_;
    std::string operacao_;
    std::string comando_;
};

// Where a connection goes. Port 3306 is the suite's.
struct DadosConexao {
    std::string Host;
    std::string Banco;
    std::string Usuario;
    std::string Senha;
    unsigned Porta = 3306;
};

// One client connection to the MySQL/MariaDB server (utf8mb4). Statements
// carrying values run as server-side prepared statements: the ":name"
// parameters become "?" and are bound by position of first appearance, so
// no value ever enters the statement text. Results are read whole into a
// TDataSet as the server's text. Statements commit on their own.
//
// "Rows affected" of an UPDATE counts the rows its WHERE found, also those
// whose values did not change, so that callers can tell "row exists" apart
// from "no such row".
class TConexao {
  public:
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // Closes any open session first. Throws EErroBanco with the server's message.
    void Conectar(const DadosConexao& dados);
    void Desconectar();
    bool Conectado() const { return mysql_ != nullptr; }
    // The values of the last connection attempt.
    const DadosConexao& Dados() const { return dados_; }

    // Runs one statement; answers the rows affected.
    std::uint64_t Executar(std::string_view sql, const TParametros& parametros = {});
    // Runs one statement and reads its whole result set (empty, without
    // columns, for a statement that returns none).
    std::unique_ptr<TDataSet> Abrir(std::string_view sql, const TParametros& parametros = {});

  private:
    struct Resultado;
    Resultado Rodar(std::string_view sql, const TParametros& parametros, bool lerLinhas);
    Resultado RodarTexto(const std::string& sql, bool lerLinhas);
    Resultado RodarPreparado(const SqlTraduzido& t, std::string_view original,
                             const TParametros& parametros, bool lerLinhas);
    st_mysql* Sessao(std::string_view sql);

    st_mysql* mysql_ = nullptr;
    DadosConexao dados_;
};

// Plain values as parameters: each bound with the natural type of its kind.
TParametros ParametrosDe(const std::vector<Variant>& valores);

}  // namespace zel
