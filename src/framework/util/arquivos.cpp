#include "framework/util/arquivos.h"

#include <system_error>
#include <vector>

#include "framework/core/errors.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

bool Separador(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string> Componentes(std::string_view caminho) {
    std::vector<std::string> partes;
    std::string atual;
    for (char c : caminho) {
        if (Separador(c)) {
            if (!atual.empty()) partes.push_back(std::move(atual));
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) partes.push_back(std::move(atual));
    return partes;
}

[[noreturn]] void Recusar(std::string_view caminho, const fs::path& raiz) {
    throw Exception("O caminho \"" + std::string(caminho) +
                    "\" não pode ser usado: ele sai da pasta \"" + raiz.string() + "\"");
}

// Appends the components below `base`, refusing any that could climb out.
fs::path Anexar(fs::path base, const std::vector<std::string>& partes, std::string_view caminho,
                const fs::path& raiz) {
    for (const std::string& p : partes) {
        if (p == ".") continue;
        if (p == ".." || p.find('\0') != std::string::npos) Recusar(caminho, raiz);
        base /= p;
    }
    return base;
}

bool DentroDe(const fs::path& caminho, const fs::path& raiz) {
    auto c = caminho.begin();
    for (auto r = raiz.begin(); r != raiz.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == caminho.end() || *c != *r) return false;
    }
    return true;
}

}  // namespace

fs::path ConverterCaminhoSuite(std::string_view caminho, const fs::path& raiz) {
    const fs::path base = raiz.lexically_normal();
    const std::vector<std::string> partes = Componentes(caminho);

    // "X:\a\b" (or "X:a"): the drive becomes a folder named by its letter.
    if (caminho.size() >= 2 && caminho[1] == ':' &&
        ((caminho[0] >= 'A' && caminho[0] <= 'Z') || (caminho[0] >= 'a' && caminho[0] <= 'z'))) {
        const char letra =
            caminho[0] >= 'a' ? static_cast<char>(caminho[0] - 'a' + 'A') : caminho[0];
        return Anexar(base / std::string(1, letra), Componentes(caminho.substr(2)), caminho, raiz);
    }
    // "\\servidor\share\a": network shares live under "rede".
    if (caminho.size() >= 2 && Separador(caminho[0]) && Separador(caminho[1]))
        return Anexar(base / "rede", partes, caminho, raiz);
    // An absolute local path is taken only when it already names a folder inside the root.
    if (!caminho.empty() && Separador(caminho[0])) {
        const fs::path local = Anexar(fs::path("/"), partes, caminho, raiz);
        const fs::path raizAbsoluta = fs::absolute(base).lexically_normal();
        if (!DentroDe(local, raizAbsoluta)) Recusar(caminho, raiz);
        return local;
    }
    return Anexar(base, partes, caminho, raiz);
}

bool CriarDiretorios(const fs::path& caminho) {
    try {
        std::error_code ec;
        if (fs::is_directory(caminho, ec)) return true;
        fs::path atual;
        for (const fs::path& parte : caminho) {
            if (parte.empty()) continue;  // trailing separator
            atual /= parte;
            if (fs::is_directory(atual, ec)) continue;
            if (!fs::create_directory(atual, ec) || ec) return fs::is_directory(atual, ec);
        }
        return fs::is_directory(caminho, ec);
    } catch (...) {
        return false;  // allocation failures included: callers only want yes or no
    }
}

}  // namespace zel
