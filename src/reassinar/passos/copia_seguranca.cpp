#include "reassinar/passos/copia_seguranca.h"

#include <filesystem>
#include <system_error>

#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "framework/util/arquivos.h"
#include "framework/util/chave_acesso.h"

namespace zel {

namespace fs = std::filesystem;

ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave) {
    return TPastaCopiaSeguranca(pastaSuite).Apagar(chave);
}

TPastaCopiaSeguranca::TPastaCopiaSeguranca(const std::string& pastaSuite) {
    try {
        pasta_ =
            ConverterCaminhoSuite(pastaSuite, TNotaFiscalVendaConsumidorHelper::RaizPastasSuite());
    } catch (...) {
    }
}

ResultadoCopia TPastaCopiaSeguranca::Apagar(const std::string& chave) const {
    if (!ChaveCom44Digitos(chave)) return ResultadoCopia::ChaveInvalida;
    if (!pasta_) return ResultadoCopia::PastaInutilizavel;
    std::error_code erro;
    if (!fs::is_directory(*pasta_, erro)) return ResultadoCopia::PastaAusente;
    const fs::path caminho = *pasta_ / (chave + "-nfce.xml");
    // A folder or anything else of that name is left alone.
    if (!fs::is_regular_file(fs::symlink_status(caminho, erro))) return ResultadoCopia::Ausente;
    return fs::remove(caminho, erro) ? ResultadoCopia::Apagada : ResultadoCopia::Ausente;
}

}  // namespace zel
