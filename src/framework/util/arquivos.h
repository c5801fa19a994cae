#pragma once

#include <filesystem>
#include <string_view>

namespace zel {

// The one rule that maps a folder setting written by the suite's Windows
// clients onto this machine, below the local folder `raiz`:
//   "X:\a\b"              -> raiz/X/a/b            (drive letter upper-cased)
//   "\\servidor\share\a"  -> raiz/rede/servidor/share/a
//   "a\b" (relative)      -> raiz/a/b              ("" gives raiz itself)
//   "/x/y" (POSIX absolute) -> itself, only when it already lies inside raiz
// Backslashes and slashes both separate; empty and "." components are
// skipped. Any ".." component, or a path that would end outside raiz, throws
// zel::Exception. The check is on the text; links inside raiz are trusted.
std::filesystem::path ConverterCaminhoSuite(std::string_view caminho,
                                            const std::filesystem::path& raiz);
// Creates a local folder level by level. True when it exists or was created;
// false as soon as one level cannot be created. Never throws.
[[nodiscard]] bool CriarDiretorios(const std::filesystem::path& caminho);

}  // namespace zel
