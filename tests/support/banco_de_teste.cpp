#include "support/banco_de_teste.h"

#include <mysql.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace zel::teste {
namespace {

std::string Env(const char* nome) {
    const char* v = std::getenv(nome);
    if (v == nullptr) {
        throw std::runtime_error(std::string("variável de ambiente ") + nome +
                                 " ausente: os testes de banco exigem o servidor de teste");
    }
    return v;
}

struct Fecha {
    void operator()(MYSQL* m) const { mysql_close(m); }
};
using Conexao = std::unique_ptr<MYSQL, Fecha>;

Conexao Conectar(const ServidorDeTeste& s, const std::string& banco) {
    Conexao c(mysql_init(nullptr));
    mysql_options(c.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(c.get(), s.host.c_str(), s.usuario.c_str(), s.senha.c_str(),
                           banco.empty() ? nullptr : banco.c_str(), s.porta, nullptr,
                           CLIENT_MULTI_STATEMENTS) == nullptr) {
        throw std::runtime_error("não conectou ao servidor de teste " + s.host + ":" +
                                 std::to_string(s.porta) + ": " + mysql_error(c.get()));
    }
    return c;
}

void ExecutarEm(MYSQL* c, const std::string& sql) {
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        throw std::runtime_error(std::string("falha no SQL de teste: ") + mysql_error(c) + "\n" +
                                 sql.substr(0, 400));
    }
    for (;;) {
        if (MYSQL_RES* r = mysql_store_result(c)) mysql_free_result(r);
        const int st = mysql_next_result(c);
        if (st > 0) {
            throw std::runtime_error(std::string("falha no SQL de teste: ") + mysql_error(c));
        }
        if (st != 0) break;
    }
}

std::string LerArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw std::runtime_error("não abriu " + caminho);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ServidorDeTeste ServidorDeTeste::DoAmbiente() {
    ServidorDeTeste s;
    s.host = Env("ZEL_TEST_DB_HOST");
    s.porta = static_cast<unsigned>(std::stoul(Env("ZEL_TEST_DB_PORT")));
    s.usuario = Env("ZEL_TEST_DB_USER");
    // Read at run time, never baked into the build; the private server's
    // documented default when nothing says otherwise.
    const char* senha = std::getenv("ZEL_TEST_DB_PASSWORD");
    if (senha == nullptr) senha = std::getenv("ZEL_DB_PASSWORD");
    s.senha = senha != nullptr ? senha : "zel-teste";
    return s;
}

BancoDeTeste::BancoDeTeste() : servidor_(ServidorDeTeste::DoAmbiente()) {
    static std::atomic<int> contador{0};
    nome_ = "zel_t" + std::to_string(getpid()) + "_" + std::to_string(contador++);
    auto c = Conectar(servidor_, "");
    ExecutarEm(c.get(), "DROP DATABASE IF EXISTS " + nome_ + "; CREATE DATABASE " + nome_ +
                            " CHARACTER SET latin1; USE " + nome_ + ";\n" +
                            LerArquivo(Env("ZEL_TEST_SCHEMA_SQL")));
}

BancoDeTeste::~BancoDeTeste() {
    try {
        auto c = Conectar(servidor_, "");
        ExecutarEm(c.get(), "DROP DATABASE IF EXISTS " + nome_);
    } catch (...) {
        // A database left behind on the private test server harms nothing.
    }
}

void BancoDeTeste::Executar(const std::string& sql) const {
    auto c = Conectar(servidor_, nome_);
    ExecutarEm(c.get(), sql);
}

void BancoDeTeste::CarregarDemo() const {
    const char* schema = std::getenv("ZEL_TEST_SCHEMA_SQL");
    if (schema == nullptr || *schema == '\0')
        throw std::runtime_error("variável de ambiente ZEL_TEST_SCHEMA_SQL ausente");
    const auto caminho = std::filesystem::path(schema).parent_path() / "demo.sql";
    std::ifstream in(caminho);
    if (!in) throw std::runtime_error("não foi possível ler " + caminho.string());
    std::ostringstream texto;
    texto << in.rdbuf();
    Executar(texto.str());
}

std::optional<std::string> BancoDeTeste::Escalar(const std::string& sql) const {
    auto c = Conectar(servidor_, nome_);
    if (mysql_real_query(c.get(), sql.data(), sql.size()) != 0) {
        throw std::runtime_error(std::string("falha no SQL de teste: ") + mysql_error(c.get()));
    }
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> r(mysql_store_result(c.get()),
                                                               &mysql_free_result);
    if (!r) return std::nullopt;
    MYSQL_ROW row = mysql_fetch_row(r.get());
    if (row == nullptr || row[0] == nullptr) return std::nullopt;
    return std::string(row[0], mysql_fetch_lengths(r.get())[0]);
}

}  // namespace zel::teste
