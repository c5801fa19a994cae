#include "reassinar/copia_seguranca.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "framework/core/app_paths.h"
#include "framework/util/arquivos.h"

namespace zel {

std::filesystem::path RaizPastasSuite() {
    if (const char* r = std::getenv("ZEL_RAIZ_PASTAS"); r && *r) return r;
    return PastaAplicacao();
}

ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave,
                                    const std::filesystem::path& raiz) {
    const bool chaveValida =
        chave.size() == 44 &&
        std::all_of(chave.begin(), chave.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!chaveValida) return ResultadoCopia::ChaveInvalida;
    std::filesystem::path pasta;
    try {
        pasta = ConverterCaminhoSuite(pastaSuite, raiz);
    } catch (...) {
        return ResultadoCopia::PastaInutilizavel;
    }
    if (!CriarDiretorios(pasta)) return ResultadoCopia::PastaInutilizavel;
    const auto arquivo = pasta / (chave + "-nfce.xml");
    std::error_code erro;
    // Only a regular file: a folder or link of that name is left alone.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(arquivo, erro)))
        return ResultadoCopia::Ausente;
    return std::filesystem::remove(arquivo, erro) ? ResultadoCopia::Apagada
                                                  : ResultadoCopia::PastaInutilizavel;
}

}  // namespace zel
