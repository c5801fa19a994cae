// A parameterised single-row SELECT through the data module next to the same
// statement on raw Connector/C, prepared once and executed in a loop, in the
// same run and against the same server. Wall-clock time: most of a statement
// is waiting on the socket. Server from ZEL_TEST_DB_HOST, _PORT, _USER and
// _PASSWORD (as the tests take it); a scratch database is made and dropped.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "framework/data/dm_gerente.h"
#include "framework/db/conexao.h"

namespace {

constexpr int kLinhas = 1000;
constexpr const char* kSelect =
    "select id, nome, preco, validade from produto where apagado <> 'S' and id = :id";
constexpr const char* kSelectC =
    "select id, nome, preco, validade from produto where apagado <> 'S' and id = ?";

std::string Env(const char* nome, const char* padrao) {
    const char* v = std::getenv(nome);
    if (v != nullptr) return v;
    if (padrao == nullptr) throw std::runtime_error(std::string(nome) + " ausente");
    return padrao;
}

zel::DadosConexao Servidor() {
    zel::DadosConexao d;
    d.Host = Env("ZEL_TEST_DB_HOST", "127.0.0.1");
    d.Porta = static_cast<unsigned>(std::stoul(Env("ZEL_TEST_DB_PORT", "3306")));
    d.Usuario = Env("ZEL_TEST_DB_USER", "root");
    d.Senha = Env("ZEL_TEST_DB_PASSWORD", nullptr);
    return d;
}

// The scratch database, made on first use and dropped at exit.
const zel::DadosConexao& Banco() {
    static const zel::DadosConexao dados = [] {
        zel::DadosConexao d = Servidor();
        zel::Conexao c;
        c.Conectar(d);
        d.Banco = "zel_bench_" + std::to_string(getpid());
        c.Executar("create database " + d.Banco + " character set latin1");
        c.Executar("create table " + d.Banco +
                   ".produto (id int primary key, nome varchar(100), preco decimal(15,4),"
                   " validade date, apagado char(1) not null default 'N')");
        for (int i = 1; i <= kLinhas; ++i) {
            c.Executar("insert into " + d.Banco +
                           ".produto (id, nome, preco, validade) values (:id, :n, :p, :v)",
                       zel::ParametrosDe({zel::Variant(i),
                                          zel::Variant("Produto Ação " + std::to_string(i)),
                                          zel::Variant(zel::Currency::Parse("12.3456")),
                                          zel::Variant(zel::TDateTime::Encode(2026, 1, 31))}));
        }
        std::atexit([] {
            zel::Conexao fim;
            zel::DadosConexao s = Servidor();
            fim.Conectar(s);
            fim.Executar("drop database if exists zel_bench_" + std::to_string(getpid()));
        });
        return d;
    }();
    return dados;
}

void ModuloDeDados(benchmark::State& state) {
    zel::TdmGerente dm;
    dm.DBLocal().Conectar(Banco());
    int id = 0;
    for (auto _ : state) {
        id = id % kLinhas + 1;
        auto dados = dm.AbreDataSetLocal(kSelect, {id});
        if (dados->AsInteger("id") != id) state.SkipWithError("linha errada");
        benchmark::DoNotOptimize(dados->AsString("nome"));
        benchmark::DoNotOptimize(dados->AsCurrency("preco"));
    }
}

struct Fecha {
    void operator()(MYSQL* m) const { mysql_close(m); }
    void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};

std::unique_ptr<MYSQL, Fecha> ConectarC() {
    const auto& d = Banco();
    std::unique_ptr<MYSQL, Fecha> m(mysql_init(nullptr));
    mysql_options(m.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(m.get(), d.Host.c_str(), d.Usuario.c_str(), d.Senha.c_str(),
                           d.Banco.c_str(), d.Porta, nullptr, 0) == nullptr) {
        throw std::runtime_error(mysql_error(m.get()));
    }
    return m;
}

// What a careful hand-written loop does: one prepare, typed binds set once,
// then execute, store, fetch and free per row.
struct SelectC {
    explicit SelectC(MYSQL* m) : stmt(mysql_stmt_init(m)) {
        if (mysql_stmt_prepare(stmt.get(), kSelectC, std::strlen(kSelectC)) != 0) {
            throw std::runtime_error(mysql_stmt_error(stmt.get()));
        }
        std::memset(&param, 0, sizeof param);
        param.buffer_type = MYSQL_TYPE_LONG;
        param.buffer = &id;
        std::memset(saida, 0, sizeof saida);
        saida[0].buffer_type = MYSQL_TYPE_LONG;
        saida[0].buffer = &idLido;
        saida[1].buffer_type = MYSQL_TYPE_STRING;
        saida[1].buffer = nome;
        saida[1].buffer_length = sizeof nome;
        saida[1].length = &nomeComprimento;
        saida[2].buffer_type = MYSQL_TYPE_STRING;
        saida[2].buffer = preco;
        saida[2].buffer_length = sizeof preco;
        saida[2].length = &precoComprimento;
        saida[3].buffer_type = MYSQL_TYPE_DATE;
        saida[3].buffer = &validade;
        if (mysql_stmt_bind_param(stmt.get(), &param) != 0 ||
            mysql_stmt_bind_result(stmt.get(), saida) != 0) {
            throw std::runtime_error(mysql_stmt_error(stmt.get()));
        }
    }
    bool Executar(int valor) {
        id = valor;
        if (mysql_stmt_execute(stmt.get()) != 0 || mysql_stmt_store_result(stmt.get()) != 0) {
            return false;
        }
        int linhas = 0;
        while (mysql_stmt_fetch(stmt.get()) == 0) ++linhas;
        mysql_stmt_free_result(stmt.get());
        return linhas == 1 && idLido == valor;
    }

    std::unique_ptr<MYSQL_STMT, Fecha> stmt;
    MYSQL_BIND param;
    MYSQL_BIND saida[4];
    int id = 0, idLido = 0;
    char nome[101], preco[32];
    unsigned long nomeComprimento = 0, precoComprimento = 0;
    MYSQL_TIME validade{};
};

void ConnectorCPreparadoUmaVez(benchmark::State& state) {
    auto m = ConectarC();
    SelectC select(m.get());
    int id = 0;
    for (auto _ : state) {
        id = id % kLinhas + 1;
        if (!select.Executar(id)) state.SkipWithError(mysql_stmt_error(select.stmt.get()));
    }
}

// What every call cost before statements were kept: prepare, execute, close.
void ConnectorCPreparadoACadaVez(benchmark::State& state) {
    auto m = ConectarC();
    int id = 0;
    for (auto _ : state) {
        id = id % kLinhas + 1;
        SelectC select(m.get());
        if (!select.Executar(id)) state.SkipWithError(mysql_stmt_error(select.stmt.get()));
    }
}

BENCHMARK(ModuloDeDados)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ConnectorCPreparadoUmaVez)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ConnectorCPreparadoACadaVez)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
