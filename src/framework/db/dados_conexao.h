#pragma once

#include <string>

namespace zel {

// Where a connection goes. Port 3306 is the suite's.
struct DadosConexao {
    std::string Host;
    std::string Banco;
    std::string Usuario;
    std::string Senha;
    unsigned Porta = 3306;
};

}  // namespace zel
