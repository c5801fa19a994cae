#include "support/comando.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zel::teste {

ResultadoComando Rodar(const std::string& comando) {
    ResultadoComando r;
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (p == nullptr) throw std::runtime_error("popen falhou: " + comando);
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.saida.append(buf.data(), n);
    const int st = pclose(p);
    r.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string PastaEsquemasNFe() {
    const char* v = std::getenv("ZEL_NFE_SCHEMA_DIR");
    if (v == nullptr) throw std::runtime_error("ZEL_NFE_SCHEMA_DIR ausente");
    return v;
}

}  // namespace zel::teste
