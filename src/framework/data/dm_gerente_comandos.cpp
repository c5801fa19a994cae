#include "framework/core/errors.h"
#include "framework/core/interacao_usuario.h"
#include "framework/data/dm_gerente.h"
#include "framework/util/mensagens.h"

namespace zel {
namespace {

// The server's own words when there are some; the statement is shown apart.
std::string MensagemSemComando(const std::exception& e) {
    if (const auto* banco = dynamic_cast<const ErroBanco*>(&e)) return banco->MensagemServidor();
    return e.what();
}

Variant PrimeiroValor(const DataSet& dados) {
    if (dados.IsEmpty() || dados.FieldCount() == 0) return Variant::Null();
    return dados.LinhaNa(0).Valor(std::size_t{0});
}

Variant OuPadrao(Variant valor, const Variant& padrao) {
    return valor.IsNull() ? padrao : valor;
}

std::int64_t Contagem(std::uint64_t linhas) {
    return static_cast<std::int64_t>(linhas);
}

}  // namespace

// --- Main connection --------------------------------------------------------

std::int64_t TdmGerente::ExecSQL(const std::string& sql) {
    return Contagem(bancodeDados_.Executar(sql));
}

std::int64_t TdmGerente::ExecSqlMount(const TSqlMount& sql) {
    return Contagem(bancodeDados_.Executar(sql.Comando()));
}

Variant TdmGerente::Escalar(const std::string& sql, const ListaParametros& parametros) {
    std::unique_ptr<DataSet> dados;
    try {
        dados = bancodeDados_.Abrir(sql, ParametrosDe(parametros));
    } catch (const std::exception& e) {
        MensagemErro("Erro no método executescalar, erro: " + MensagemSemComando(e) + "\r\n" +
                     "Comando: " + sql);
        throw;
    }
    return PrimeiroValor(*dados);
}

Variant TdmGerente::ExecuteScalar(const std::string& sql) {
    return Escalar(sql, {});
}

Variant TdmGerente::ExecuteScalarDef(const std::string& sql, const Variant& padrao) {
    return OuPadrao(Escalar(sql, {}), padrao);
}

Variant TdmGerente::ExecuteScalarParams(const std::string& sql, const ListaParametros& parametros) {
    return Escalar(sql, parametros);
}

Variant TdmGerente::ExecuteScalarParamsDef(const std::string& sql, const Variant& padrao,
                                           const ListaParametros& parametros) {
    return OuPadrao(Escalar(sql, parametros), padrao);
}

std::unique_ptr<DataSet> TdmGerente::AbreDataSet(const std::string& sql) {
    try {
        return bancodeDados_.Abrir(sql);
    } catch (const std::exception& e) {
        throw Exception("Erro ao abrir dataset. Erro: " + std::string(e.what()));
    }
}

std::unique_ptr<DataSet> TdmGerente::AbreDataSetParams(const std::string& sql,
                                                       const ListaParametros& parametros) {
    try {
        return bancodeDados_.Abrir(sql, ParametrosDe(parametros));
    } catch (const std::exception& e) {
        // The operator sees the message; the caller must not mistake an
        // unopened result for an empty one, so the failure goes on.
        Interacao().Mensagem(e.what(), "Reassinar NFC-e", Icone::Informacao);
        throw;
    }
}

std::unique_ptr<DataSet> TdmGerente::AbreQuery(const std::string& sql) {
    return bancodeDados_.Abrir(sql);
}

std::unique_ptr<DataSet> TdmGerente::AbreQueryParams(const std::string& sql,
                                                     const ListaParametros& parametros) {
    return bancodeDados_.Abrir(sql, ParametrosDe(parametros));
}

// --- Local connection -------------------------------------------------------

std::unique_ptr<DataSet> TdmGerente::AbreDataSetLocal(const std::string& sql,
                                                      const ListaParametros& parametros) {
    return dbLocal_.Abrir(sql, ParametrosDe(parametros));
}

bool TdmGerente::ExisteRegistro(const std::string& sql, const ListaParametros& parametros) {
    return !AbreDataSetLocal(sql, parametros)->IsEmpty();
}

Variant TdmGerente::ExecuteScalarLocal(const std::string& sql, const Variant& padrao,
                                       const ListaParametros& parametros) {
    try {
        return OuPadrao(PrimeiroValor(*dbLocal_.Abrir(sql, ParametrosDe(parametros))), padrao);
    } catch (const std::exception&) {
        // Callers ask "is there a value?" and treat any failure as "no".
        return padrao;
    }
}

Variant TdmGerente::ExecuteScalarLocalDef(const std::string& sql, const Variant& padrao) {
    return ExecuteScalarLocal(sql, padrao, {});
}

std::int64_t TdmGerente::ExecSqlMountLocal(const TSqlMount& sql) {
    return Contagem(dbLocal_.Executar(sql.Comando()));
}

std::unique_ptr<DataSet> TdmGerente::AbreQueryLocal(const std::string& sql) {
    return dbLocal_.Abrir(sql);
}

std::unique_ptr<DataSet> TdmGerente::AbreQueryLocalParams(const std::string& sql,
                                                          const ListaParametros& parametros) {
    return dbLocal_.Abrir(sql, ParametrosDe(parametros));
}

}  // namespace zel
