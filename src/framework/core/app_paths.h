#pragma once

#include <filesystem>
#include <string>

namespace zel {

// The folder of the application: where connection.conf and sistema_zel.ini
// live. It is the folder of the running executable, unless the environment
// variable ZEL_APP_DIR names another (installed and test runs).
std::filesystem::path PastaAplicacao();

// `nome` inside `pasta`. Throws zel::Exception when `nome` is absolute or
// would climb out of `pasta` (".." components), so that text from a database
// or a file can never reach another folder.
std::filesystem::path CaminhoDentroDe(const std::filesystem::path& pasta, const std::string& nome);

}  // namespace zel
