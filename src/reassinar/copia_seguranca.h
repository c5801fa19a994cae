#pragma once

#include <filesystem>
#include <string>

namespace zel {

// Where folder settings of the suite's Windows clients land on this machine:
// ZEL_RAIZ_PASTAS when set, else the folder of the application.
std::filesystem::path RaizPastasSuite();

enum class ResultadoCopia { Apagada, Ausente, PastaInutilizavel, ChaveInvalida };

// Deletes the stale backup XML "<key>-nfce.xml" of a document from the
// branch's backup folder (a suite folder setting, mapped below `raiz`). The
// folder is created when missing. Only a 44-digit key names a file, so no
// text from the database can reach another file or folder. Never throws: a
// folder that cannot be used means no deletion.
ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave,
                                    const std::filesystem::path& raiz);

}  // namespace zel
