/*
 * Reads INI text into one map keyed by section and key, with the first value of a repeated key
 * kept. Carregar reads the whole file as bytes and hands it to DeTexto. Valor and Ler go through
 * the same Chave normalization, so lookups ignore case and surrounding blanks.
 */
#include "framework/core/ini_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/core/encoding.h"
#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

// The two parts are joined by a line feed, which no line read by getline can contain, so a section
// and a key cannot run together.
std::string Chave(const std::string& secao, const std::string& chave) {
    return MinusculasAscii(Aparar(secao)) + '\n' + MinusculasAscii(Aparar(chave));
}

}  // namespace

IniFile IniFile::Carregar(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return IniFile{};
    std::ostringstream buf;
    buf << in.rdbuf();
    return DeTexto(buf.str());
}

IniFile IniFile::DeTexto(const std::string& bruto) {
    std::string texto = bruto;
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);  // UTF-8 mark
    // A single invalid UTF-8 sequence makes the whole text read as Windows-1252.
    if (!Utf8Valido(texto)) texto = Cp1252ParaUtf8(texto);
    IniFile ini;
    std::istringstream in(texto);
    std::string linha, secao;
    while (std::getline(in, linha)) {
        const std::string l = std::string(Aparar(linha));
        // Skips blank lines and lines starting with ';' or '#'. Keys that come before any section
        // header go in the empty section.
        if (l.empty() || l[0] == ';' || l[0] == '#') continue;
        if (l.front() == '[' && l.back() == ']') {
            // The section name is stored untrimmed here; Chave trims it when building the key.
            secao = l.substr(1, l.size() - 2);
            continue;
        }
        const auto eq = l.find('=');
        // A line without '=' is ignored. The text after the first '=' is the value, so a value may
        // itself contain '='.
        if (eq == std::string::npos) continue;
        // The first occurrence of a key wins, as with the suite's reader.
        ini.valores_.emplace(Chave(secao, l.substr(0, eq)), std::string(Aparar(l.substr(eq + 1))));
    }
    return ini;
}

std::optional<std::string> IniFile::Valor(const std::string& secao,
                                          const std::string& chave) const {
    const auto it = valores_.find(Chave(secao, chave));
    if (it == valores_.end()) return std::nullopt;
    return it->second;
}

std::string IniFile::Ler(const std::string& secao, const std::string& chave,
                         const std::string& padrao) const {
    return Valor(secao, chave).value_or(padrao);
}

}  // namespace zel
