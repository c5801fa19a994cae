#pragma once

#include <filesystem>
#include <string>

namespace zel::teste {

// A fresh folder under the system's temporary folder, removed with its contents.
class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    // Writes `conteudo` (bytes as given) to `nome` inside the folder; returns its path.
    std::filesystem::path Escrever(const std::string& nome, const std::string& conteudo) const;
    std::string Ler(const std::string& nome) const;

private:
    std::filesystem::path caminho_;
};

}  // namespace zel::teste
