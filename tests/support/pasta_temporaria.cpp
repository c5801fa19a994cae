#include "support/pasta_temporaria.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zel::teste {

PastaTemporaria::PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "zel-teste-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp falhou");
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

std::filesystem::path PastaTemporaria::Escrever(const std::string& nome,
                                                const std::string& conteudo) const {
    const auto p = caminho_ / nome;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << conteudo;
    if (!out) throw std::runtime_error("não escreveu " + p.string());
    return p;
}

std::string PastaTemporaria::Ler(const std::string& nome) const {
    std::ifstream in(caminho_ / nome, std::ios::binary);
    if (!in) throw std::runtime_error("não leu " + (caminho_ / nome).string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zel::teste
