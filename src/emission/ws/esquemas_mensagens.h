#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct _xmlDoc;

namespace zel {

// The folder holding nfe-3.10/ and nfe-4.00/ with the official message
// schemas: ZEL_ESQUEMAS_DIR when set, else the project's schemas/ folder.
std::filesystem::path PastaEsquemasMensagens();

// The schema folder of a layout version ("3.10" -> "nfe-3.10"); events of
// version 1.00 sit with the 4.00 schemas.
std::string SubpastaEsquemas(std::string_view versao);

// Validates a parsed document against `arquivo` (e.g. "consStatServ_v4.00.xsd")
// of the version's folder. Each schema is parsed once per process. nullopt
// when valid, else the validator's messages. A schema that cannot be read
// is reported as a message too (never as valid).
std::optional<std::string> ValidarContraEsquema(_xmlDoc* doc, std::string_view versao,
                                                std::string_view arquivo);

}  // namespace zel
