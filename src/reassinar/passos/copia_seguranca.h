#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zel {

enum class ResultadoCopia { Apagada, Ausente, PastaAusente, PastaInutilizavel, ChaveInvalida };

// Deletes the stale backup XML "<key>-nfce.xml" of a document from the
// branch's backup folder (a suite folder setting in Windows form, mapped
// below the root of sistema_zel.ini [pastas] raiz_windows). The folder is
// never created: a missing one answers PastaAusente. Only a regular file
// named by a 44-digit key inside that folder is ever removed, so no text
// from the database can reach another file. Never throws.
ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave);

// The same for many documents of one branch: the folder setting is mapped
// (which reads sistema_zel.ini) once, when the object is made.
class TPastaCopiaSeguranca {
  public:
    explicit TPastaCopiaSeguranca(const std::string& pastaSuite);
    ResultadoCopia Apagar(const std::string& chave) const;

  private:
    std::optional<std::filesystem::path> pasta_;  // none: the setting is unusable
};

}  // namespace zel
