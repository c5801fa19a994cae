#include "framework/sql/sql_traduzido.h"

#include <cctype>
#include <unordered_map>

#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

bool CaractereDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// "-- " starts a comment only when a blank (or the end) follows the dashes.
bool InicioDeComentarioDeLinha(std::string_view s, std::size_t i) {
    return s.substr(i, 2) == "--" &&
           (i + 2 == s.size() || std::isspace(static_cast<unsigned char>(s[i + 2])) != 0);
}

// Index just past a quoted text that starts at `i` (the quote itself).
// Backslash escapes and doubled quotes both stay inside the text.
std::size_t FimDeAspas(std::string_view s, std::size_t i) {
    const char aspa = s[i];
    for (std::size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] == '\\' && aspa != '`') {
            ++j;
        } else if (s[j] == aspa) {
            if (j + 1 < s.size() && s[j + 1] == aspa) {
                ++j;
            } else {
                return j + 1;
            }
        }
    }
    return s.size();
}

}  // namespace

SqlTraduzido TraduzirParametros(std::string_view sql) {
    SqlTraduzido r;
    r.Texto.reserve(sql.size());
    // Name (lower case) -> its index in Nomes: a bound list of thousands of
    // values must not cost a scan of the names for each one.
    std::unordered_map<std::string, std::size_t> indices;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        std::size_t fim = i;  // end of a span to copy unchanged, when > i
        if (c == '\'' || c == '"' || c == '`') {
            fim = FimDeAspas(sql, i);
        } else if (c == '#' || InicioDeComentarioDeLinha(sql, i)) {
            fim = sql.find('\n', i);
            if (fim == std::string_view::npos) fim = sql.size();
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            fim = sql.find("*/", i + 2);
            fim = fim == std::string_view::npos ? sql.size() : fim + 2;
        } else if (c == ':' && i + 1 < sql.size() && (sql[i + 1] == ':' || sql[i + 1] == '=')) {
            fim = i + 2;
        } else if (c == ':' && i + 1 < sql.size() && CaractereDeNome(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < sql.size() && CaractereDeNome(sql[j])) ++j;
            std::string nome(sql.substr(i + 1, j - i - 1));
            const auto [it, novo] = indices.try_emplace(MinusculasAscii(nome), r.Nomes.size());
            if (novo) r.Nomes.push_back(std::move(nome));
            r.Marcas.push_back(it->second);
            r.Texto += '?';
            i = j;
            continue;
        }
        if (fim <= i) fim = i + 1;
        r.Texto.append(sql.substr(i, fim - i));
        i = fim;
    }
    return r;
}

}  // namespace zel
