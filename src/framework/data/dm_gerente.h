#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/variant.h"
#include "framework/db/conexao.h"
#include "framework/db/dataset.h"
#include "framework/sql/sql_mount.h"

namespace zel {

using ListaParametros = std::vector<Variant>;

// The data module: the main connection BancodeDados (window queries and
// statements) and the local connection DBLocal (every loader and the
// pending-note writes), two sessions on the same server and database, and
// the statement helpers every other part reads and writes through.
// Parameters are ":name" in the text; the i-th value of a parameter list
// goes to the i-th distinct name in order of first appearance. Every
// statement commits on its own. Datasets are owned by the caller.
class TdmGerente {
  public:
    // The main connections log in as the suite's built-in user.
    static constexpr const char* kUsuario = "root";
    // Host, database and password longer than this are cut for the main connections.
    static constexpr std::size_t kTamanhoMaximo = 255;

    TdmGerente();
    ~TdmGerente();
    TdmGerente(const TdmGerente&) = delete;
    TdmGerente& operator=(const TdmGerente&) = delete;

    // Sets host, database and password of BancodeDados (user stays "root";
    // Conectar takes the port from connection.conf).
    void ConfigurarBancodeDados(const std::string& host, const std::string& banco,
                                const std::string& senha);
    const DadosConexao& ConfiguracaoBancodeDados() const { return configuracao_; }

    // Connects BancodeDados with the values of connection.conf (and DBLocal
    // after it), then stores this installation's replication mark. A failure
    // asks whether to try again; No answers false.
    [[nodiscard]] bool Conectar();
    bool Conectado() const { return bancodeDados_.Conectado() && dbLocal_.Conectado(); }

    Conexao& BancodeDados() { return bancodeDados_; }
    Conexao& DBLocal() { return dbLocal_; }

    // --- Main connection ------------------------------------------------------
    std::int64_t ExecSQL(const std::string& sql);
    std::int64_t ExecSqlMount(const TSqlMount& sql);
    // A failure shows "Erro no método executescalar, ..." and is raised again.
    Variant ExecuteScalar(const std::string& sql);
    Variant ExecuteScalarDef(const std::string& sql, const Variant& padrao);
    Variant ExecuteScalarParams(const std::string& sql, const ListaParametros& parametros);
    Variant ExecuteScalarParamsDef(const std::string& sql, const Variant& padrao,
                                   const ListaParametros& parametros);
    // Raises "Erro ao abrir dataset. Erro: " + the failure's message.
    std::unique_ptr<DataSet> AbreDataSet(const std::string& sql);
    // A failure shows its message in a box and is then raised again.
    std::unique_ptr<DataSet> AbreDataSetParams(const std::string& sql,
                                               const ListaParametros& parametros);
    std::unique_ptr<DataSet> AbreQuery(const std::string& sql);
    std::unique_ptr<DataSet> AbreQueryParams(const std::string& sql,
                                             const ListaParametros& parametros);

    // --- Local connection -----------------------------------------------------
    std::unique_ptr<DataSet> AbreDataSetLocal(const std::string& sql,
                                              const ListaParametros& parametros = {});
    [[nodiscard]] bool ExisteRegistro(const std::string& sql,
                                      const ListaParametros& parametros = {});
    // The first column of the first row; the default when there is no row,
    // the value is null or the statement fails.
    Variant ExecuteScalarLocal(const std::string& sql, const Variant& padrao,
                               const ListaParametros& parametros);
    Variant ExecuteScalarLocalDef(const std::string& sql, const Variant& padrao);
    std::int64_t ExecSqlMountLocal(const TSqlMount& sql);
    std::unique_ptr<DataSet> AbreQueryLocal(const std::string& sql);
    std::unique_ptr<DataSet> AbreQueryLocalParams(const std::string& sql,
                                                  const ListaParametros& parametros);

    // Releases a dataset; kept for the suite's convention (the owner frees it anyway).
    static void FechaDataSet(std::unique_ptr<DataSet>& dados) noexcept { dados.reset(); }

  private:
    void AposConectar();
    Variant Escalar(const std::string& sql, const ListaParametros& parametros);

    DadosConexao configuracao_;
    Conexao bancodeDados_;
    Conexao dbLocal_;
};

// The process's data module, created on first use.
TdmGerente& dmGerente();
// Replaces the process's data module (tests); nullptr drops it, and the
// next dmGerente() creates a fresh one.
void DefinirDmGerente(std::unique_ptr<TdmGerente> dm);

}  // namespace zel
