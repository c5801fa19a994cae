#include "framework/db/conexao.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "framework/db/vinculos.h"
#include "framework/sql/sql_traduzido.h"

namespace zel {
namespace {

constexpr std::size_t kTamanhoComando = 2000;  // statement text kept in error messages

std::string Resumo(std::string_view sql) {
    if (sql.size() <= kTamanhoComando) return std::string(sql);
    return std::string(sql.substr(0, kTamanhoComando)) + "...";
}

// The session itself is gone: every statement prepared in it is too.
bool SessaoPerdida(unsigned codigo) {
    return codigo == CR_SERVER_GONE_ERROR || codigo == CR_SERVER_LOST ||
           codigo == ER_CONNECTION_KILLED;
}

struct LiberaRes {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};
using Res = std::unique_ptr<MYSQL_RES, LiberaRes>;

TipoCampo TipoDaColuna(const MYSQL_FIELD& f) {
    switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            return TipoCampo::Integer;
        case MYSQL_TYPE_LONGLONG:
            return TipoCampo::LargeInt;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            // More decimals than money holds would be rounded away.
            return f.decimals <= 4 ? TipoCampo::Currency : TipoCampo::Float;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return TipoCampo::Float;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return TipoCampo::Date;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return TipoCampo::DateTime;
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            return f.charsetnr == 63 ? TipoCampo::Blob : TipoCampo::String;
        default:
            return TipoCampo::String;
    }
}

// An integer column the server sends in binary and whose text is its plain
// digits (ZEROFILL pads them, YEAR is left to the library).
bool InteiroSemZeros(const MYSQL_FIELD& campo) {
    if (campo.flags & ZEROFILL_FLAG) return false;
    switch (campo.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
            return true;
        default:
            return false;
    }
}

std::vector<Coluna> ColunasDe(MYSQL_RES* meta) {
    std::vector<Coluna> colunas;
    const unsigned n = mysql_num_fields(meta);
    const MYSQL_FIELD* campos = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < n; ++i) {
        colunas.push_back(Coluna{std::string(campos[i].name, campos[i].name_length),
                                 TipoDaColuna(campos[i]), campos[i].decimals});
    }
    return colunas;
}

}  // namespace

struct Conexao::Resultado {
    std::uint64_t afetadas = 0;
    std::unique_ptr<DataSet> dados;
};

Conexao::Conexao() = default;

Conexao::~Conexao() {
    Desconectar();
}

void Conexao::Desconectar() {
    // Statement handles belong to the session: closed before it.
    preparados_.Limpar();
    if (mysql_ != nullptr) {
        mysql_close(mysql_);
        mysql_ = nullptr;
    }
}

void Conexao::Conectar(const DadosConexao& dados) {
    Desconectar();
    dados_ = dados;
    MYSQL* m = mysql_init(nullptr);
    if (m == nullptr) throw ErroBanco("Sem memória para a conexão.", 0, "conectar", "");
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(m, dados.Host.c_str(), dados.Usuario.c_str(), dados.Senha.c_str(),
                           dados.Banco.empty() ? nullptr : dados.Banco.c_str(), dados.Porta,
                           nullptr, CLIENT_FOUND_ROWS) == nullptr) {
        ErroBanco erro(mysql_error(m), mysql_errno(m), "conectar", "");
        mysql_close(m);
        throw erro;
    }
    mysql_ = m;
}

MYSQL* Conexao::Sessao(std::string_view sql) {
    if (mysql_ == nullptr) {
        throw ErroBanco("Não conectado ao banco de dados.", 0, "executar", Resumo(sql));
    }
    return mysql_;
}

std::uint64_t Conexao::Executar(std::string_view sql, const Parametros& parametros) {
    return Rodar(sql, nullptr, parametros, false).afetadas;
}

std::unique_ptr<DataSet> Conexao::Abrir(std::string_view sql, const Parametros& parametros) {
    return std::move(Rodar(sql, nullptr, parametros, true).dados);
}

std::uint64_t Conexao::Executar(const ComandoSql& comando) {
    return Rodar(comando.Original, &comando.Traducao, comando.Valores, false).afetadas;
}

std::unique_ptr<DataSet> Conexao::Abrir(const ComandoSql& comando) {
    return std::move(Rodar(comando.Original, &comando.Traducao, comando.Valores, true).dados);
}

void Conexao::DefinirLimiteDeComandos(std::size_t limite) {
    preparados_.DefinirLimite(limite);
}

namespace {

void ConferirQuantidade(const SqlTraduzido& t, const Parametros& parametros, std::string_view sql) {
    if (t.Nomes.size() != parametros.size()) {
        throw ErroBanco("A instrução tem " + std::to_string(t.Nomes.size()) +
                            " parâmetro(s) e foram informados " +
                            std::to_string(parametros.size()) + " valor(es).",
                        0, "associar parâmetros", Resumo(sql));
    }
}

}  // namespace

Conexao::Resultado Conexao::Rodar(std::string_view sql, const SqlTraduzido* traducao,
                                  const Parametros& parametros, bool lerLinhas) {
    Sessao(sql);
    // A statement seen before is neither read nor prepared again.
    if (auto* kept = preparados_.Achar(sql)) {
        ConferirQuantidade(kept->Traducao, parametros, sql);
        return RodarPreparado(*kept, parametros, lerLinhas);
    }
    SqlTraduzido lida;
    if (traducao == nullptr) {
        lida = TraduzirParametros(sql);
        traducao = &lida;
    }
    ConferirQuantidade(*traducao, parametros, sql);
    if (traducao->Nomes.empty()) return RodarTexto(traducao->Texto, lerLinhas);
    return RodarPreparado(Preparar(sql, *traducao), parametros, lerLinhas);
}

Conexao::Resultado Conexao::RodarPreparado(ComandosPreparados::Comando& comando,
                                           const Parametros& parametros, bool lerLinhas) {
    try {
        return ExecutarGuardado(comando, parametros, lerLinhas);
    } catch (const ErroBanco& e) {
        // The table behind a kept statement changed its columns (the server
        // re-prepared it, the client still holds the old result layout). Only
        // statements with a result set meet this, so running it again is
        // safe: prepare it afresh, once.
        if (e.Codigo() != CR_NEW_STMT_METADATA) throw;
        const std::string sql = comando.Original;
        const SqlTraduzido t = comando.Traducao;
        preparados_.Descartar(sql);  // closing it also drops the rows the server sent
        return ExecutarGuardado(Preparar(sql, t), parametros, lerLinhas);
    }
}

ComandosPreparados::Comando& Conexao::Preparar(std::string_view sql, const SqlTraduzido& t) {
    MYSQL* m = mysql_;
    ComandosPreparados::Stmt stmt(mysql_stmt_init(m));
    if (!stmt) throw ErroBanco(mysql_error(m), mysql_errno(m), "preparar", Resumo(sql));
    if (mysql_stmt_prepare(stmt.get(), t.Texto.data(),
                           static_cast<unsigned long>(t.Texto.size())) != 0) {
        const unsigned codigo = mysql_stmt_errno(stmt.get());
        ErroBanco erro(mysql_stmt_error(stmt.get()), codigo, "preparar", Resumo(sql));
        if (SessaoPerdida(codigo)) preparados_.Limpar();
        throw erro;
    }
    if (mysql_stmt_param_count(stmt.get()) != t.Marcas.size()) {
        throw ErroBanco("O servidor viu " + std::to_string(mysql_stmt_param_count(stmt.get())) +
                            " marcador(es) \"?\" e a instrução tem " +
                            std::to_string(t.Marcas.size()) + " parâmetro(s).",
                        0, "associar parâmetros", Resumo(sql));
    }
    return preparados_.Guardar({std::string(sql), t, std::move(stmt)});
}

Conexao::Resultado Conexao::RodarTexto(const std::string& sql, bool lerLinhas) {
    MYSQL* m = mysql_;
    auto falha = [&](const char* operacao) {
        const unsigned codigo = mysql_errno(m);
        if (SessaoPerdida(codigo)) preparados_.Limpar();
        return ErroBanco(mysql_error(m), codigo, operacao, Resumo(sql));
    };
    if (mysql_real_query(m, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
        throw falha("executar");
    }
    Resultado r;
    Res res(mysql_store_result(m));
    if (!res) {
        if (mysql_field_count(m) != 0) throw falha("ler resultado");
        r.afetadas = mysql_affected_rows(m);
        r.dados = std::make_unique<DataSet>();
    } else {
        r.afetadas = mysql_affected_rows(m);
        r.dados = std::make_unique<DataSet>(ColunasDe(res.get()));
        const unsigned n = mysql_num_fields(res.get());
        while (lerLinhas) {
            MYSQL_ROW row = mysql_fetch_row(res.get());
            if (row == nullptr) break;
            const unsigned long* comp = mysql_fetch_lengths(res.get());
            DataSet::Celulas celulas(n);
            for (unsigned i = 0; i < n; ++i) {
                if (row[i] != nullptr) celulas[i] = std::string(row[i], comp[i]);
            }
            r.dados->AcrescentarLinha(std::move(celulas));
        }
    }
    // A procedure call may leave further results behind; the session must be clean.
    while (mysql_more_results(m)) {
        if (mysql_next_result(m) > 0) throw falha("ler resultado");
        Res resto(mysql_store_result(m));
    }
    return r;
}

Conexao::Resultado Conexao::ExecutarGuardado(ComandosPreparados::Comando& comando,
                                             const Parametros& parametros, bool lerLinhas) {
    try {
        return ExecutarPreparado(comando, parametros, lerLinhas);
    } catch (const ErroBanco& e) {
        // A statement that failed half-way is not trusted again; a lost
        // session takes every statement with it.
        if (SessaoPerdida(e.Codigo())) {
            preparados_.Limpar();
        } else if (e.Codigo() != CR_NEW_STMT_METADATA) {  // that one is prepared again
            const std::string chave = comando.Original;
            preparados_.Descartar(chave);
        }
        throw;
    }
}

Conexao::Resultado Conexao::ExecutarPreparado(ComandosPreparados::Comando& comando,
                                              const Parametros& parametros, bool lerLinhas) {
    MYSQL_STMT* stmt = comando.Handle.get();
    const SqlTraduzido& t = comando.Traducao;
    auto falha = [&](const char* operacao) {
        return ErroBanco(mysql_stmt_error(stmt), mysql_stmt_errno(stmt), operacao,
                         Resumo(comando.Original));
    };
    Vinculos v(t.Marcas.size());
    for (std::size_t i = 0; i < t.Marcas.size(); ++i) v.Vincular(i, parametros[t.Marcas[i]]);
    if (mysql_stmt_bind_param(stmt, v.Binds()) != 0) throw falha("associar parâmetros");
    if (mysql_stmt_execute(stmt) != 0) throw falha("executar");
    // The stored rows are released however this ends, so the statement is
    // ready for its next execution.
    struct LiberaResultado {
        MYSQL_STMT* s;
        ~LiberaResultado() { mysql_stmt_free_result(s); }
    } liberaResultado{stmt};

    Resultado r;
    r.dados = std::make_unique<DataSet>();
    Res meta(mysql_stmt_result_metadata(stmt));
    if (!meta) {
        r.afetadas = mysql_stmt_affected_rows(stmt);
        return r;
    }
    if (mysql_stmt_store_result(stmt) != 0) throw falha("ler resultado");
    r.afetadas = mysql_stmt_affected_rows(stmt);
    r.dados = std::make_unique<DataSet>(ColunasDe(meta.get()));
    if (!lerLinhas) return r;

    // Every column is fetched as text so decimals and dates come back exact;
    // integers are fetched as such and written out here, which costs a
    // fraction of the client library's conversion to text (same digits).
    const std::size_t n = r.dados->FieldCount();
    constexpr unsigned long kBuffer = 256;
    std::vector<std::array<char, kBuffer>> buffers(n);
    std::vector<std::uint64_t> inteiros(n);
    std::vector<unsigned long> comprimentos(n);
    std::vector<my_bool> nulos(n), erros(n);
    std::vector<MYSQL_BIND> saida(n);
    const MYSQL_FIELD* campos = mysql_fetch_fields(meta.get());
    std::vector<char> comoInteiro(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::memset(&saida[i], 0, sizeof saida[i]);
        comoInteiro[i] = InteiroSemZeros(campos[i]) ? 1 : 0;
        if (comoInteiro[i]) {
            saida[i].buffer_type = MYSQL_TYPE_LONGLONG;
            saida[i].buffer = &inteiros[i];
            saida[i].is_unsigned = (campos[i].flags & UNSIGNED_FLAG) != 0;
        } else {
            saida[i].buffer_type = MYSQL_TYPE_STRING;
            saida[i].buffer = buffers[i].data();
            saida[i].buffer_length = kBuffer;
        }
        saida[i].length = &comprimentos[i];
        saida[i].is_null = &nulos[i];
        saida[i].error = &erros[i];
    }
    if (mysql_stmt_bind_result(stmt, saida.data()) != 0) throw falha("ler resultado");
    for (;;) {
        const int st = mysql_stmt_fetch(stmt);
        if (st == MYSQL_NO_DATA) break;
        if (st == 1) throw falha("ler resultado");
        DataSet::Celulas celulas(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (nulos[i]) continue;
            if (comoInteiro[i]) {
                char b[24];
                const auto fim =
                    saida[i].is_unsigned
                        ? std::to_chars(b, b + sizeof b, inteiros[i]).ptr
                        : std::to_chars(b, b + sizeof b, static_cast<std::int64_t>(inteiros[i]))
                              .ptr;
                celulas[i] = std::string(b, fim);
                continue;
            }
            if (comprimentos[i] <= kBuffer) {
                celulas[i] = std::string(buffers[i].data(), comprimentos[i]);
                continue;
            }
            // Longer than the buffer: read the whole value again into its own.
            std::string grande(comprimentos[i], '\0');
            unsigned long lido = 0;
            MYSQL_BIND b;
            std::memset(&b, 0, sizeof b);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = grande.data();
            b.buffer_length = comprimentos[i];
            b.length = &lido;
            if (mysql_stmt_fetch_column(stmt, &b, static_cast<unsigned>(i), 0) != 0) {
                throw falha("ler resultado");
            }
            grande.resize(std::min<unsigned long>(lido, comprimentos[i]));
            celulas[i] = std::move(grande);
        }
        r.dados->AcrescentarLinha(std::move(celulas));
    }
    return r;
}

}  // namespace zel
