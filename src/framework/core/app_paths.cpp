/*
 * Locates the application folder and joins a name onto a folder only after checking that it stays
 * inside.
 */
#include "framework/core/app_paths.h"

#include <cstdlib>

#include "framework/core/errors.h"

namespace zel {

std::filesystem::path PastaAplicacao() {
    // An empty ZEL_APP_DIR counts as unset.
    if (const char* env = std::getenv("ZEL_APP_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::path(env);
    }
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // This relies on the Linux /proc link. When it cannot be read, the working directory is used
    // instead.
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path CaminhoDentroDe(const std::filesystem::path& pasta, const std::string& nome) {
    const std::filesystem::path relativo(nome);
    bool ok = !nome.empty() && !relativo.is_absolute() && !relativo.has_root_name();
    // Any ".." component refuses the name, even "a/../b", which would stay inside.
    for (const auto& parte : relativo) {
        if (parte == "..") ok = false;
    }
    if (!ok) throw Exception("Nome de arquivo inválido: \"" + nome + "\"");
    return pasta / relativo;
}

}  // namespace zel
