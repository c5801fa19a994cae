#pragma once

#include <optional>
#include <string>

namespace zel::teste {

// Where the private test server listens (from the environment that ctest sets).
struct ServidorDeTeste {
    std::string host;
    unsigned porta = 3306;
    std::string usuario;
    std::string senha;
    // Throws when the environment does not name a server: a missing
    // database is a failure of the test, never a skip.
    static ServidorDeTeste DoAmbiente();
};

// A fresh database on the test server, built from db/schema.sql, dropped
// when the object goes. Create one per test suite (SetUpTestSuite) or per test.
class BancoDeTeste {
  public:
    BancoDeTeste();
    ~BancoDeTeste();
    BancoDeTeste(const BancoDeTeste&) = delete;
    BancoDeTeste& operator=(const BancoDeTeste&) = delete;

    const std::string& Nome() const { return nome_; }
    const ServidorDeTeste& Servidor() const { return servidor_; }

    // Runs one or more statements (separated by ";") on a connection of its own.
    void Executar(const std::string& sql) const;
    // Loads the demo installation (db/demo.sql, next to the schema the
    // environment names) into this database.
    void CarregarDemo() const;
    // First column of the first row; nullopt for no row or SQL NULL.
    std::optional<std::string> Escalar(const std::string& sql) const;

  private:
    ServidorDeTeste servidor_;
    std::string nome_;
};

}  // namespace zel::teste
