#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zel {

// An INI file read the way the suite's clients read theirs: section and key
// names ignore case, values are trimmed, a missing file or key gives the
// default. Files written in Windows-1252 are converted to UTF-8 on reading.
class IniFile {
public:
    // A missing or unreadable file reads as empty.
    static IniFile Carregar(const std::filesystem::path& arquivo);
    static IniFile DeTexto(const std::string& texto);

    std::optional<std::string> Valor(const std::string& secao, const std::string& chave) const;
    std::string Ler(const std::string& secao, const std::string& chave,
                    const std::string& padrao) const;

private:
    std::map<std::string, std::string> valores_;  // "secao\nchave" in lower case
};

}  // namespace zel
