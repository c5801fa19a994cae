#pragma once

#include <string>

namespace zel::teste {

struct ResultadoComando {
    int codigo = -1;       // exit status
    std::string saida;     // standard output and error together
};

// Runs a shell command (tests only: the arguments are the test's own).
ResultadoComando Rodar(const std::string& comando);

// Folder of the official NF-e 3.10 schemas, from the environment.
std::string PastaEsquemasNFe();

}  // namespace zel::teste
