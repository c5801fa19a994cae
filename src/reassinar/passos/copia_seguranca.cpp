#include "reassinar/passos/copia_seguranca.h"

#include <filesystem>
#include <system_error>

#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "framework/util/arquivos.h"
#include "framework/util/chave_acesso.h"

namespace zel {

namespace fs = std::filesystem;

ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave) {
    if (!ChaveCom44Digitos(chave))
        return ResultadoCopia::ChaveInvalida;
    fs::path pasta;
    try {
        pasta = ConverterCaminhoSuite(pastaSuite, TNotaFiscalVendaConsumidorHelper::RaizPastasSuite());
    } catch (...) {
        return ResultadoCopia::PastaInutilizavel;
    }
    std::error_code erro;
    if (!fs::is_directory(pasta, erro)) return ResultadoCopia::PastaAusente;
    const fs::path caminho = pasta / (chave + "-nfce.xml");
    // A folder or anything else of that name is left alone.
    if (!fs::is_regular_file(fs::symlink_status(caminho, erro))) return ResultadoCopia::Ausente;
    return fs::remove(caminho, erro) ? ResultadoCopia::Apagada : ResultadoCopia::Ausente;
}

}  // namespace zel
