#include "reassinar/passos/copia_seguranca.h"

#include <filesystem>
#include <system_error>

#include "fiscal/nota_fiscal_venda_consumidor_helper.h"

namespace zel {

namespace fs = std::filesystem;

ResultadoCopia ApagarCopiaSeguranca(const std::string& pastaSuite, const std::string& chave) {
    if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
        return ResultadoCopia::ChaveInvalida;
    const std::string caminho =
        TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(chave, pastaSuite);
    if (caminho.empty()) return ResultadoCopia::PastaInutilizavel;
    std::error_code erro;
    // A folder or anything else of that name is left alone.
    if (!fs::is_regular_file(fs::symlink_status(caminho, erro))) return ResultadoCopia::Ausente;
    return fs::remove(caminho, erro) ? ResultadoCopia::Apagada : ResultadoCopia::Ausente;
}

}  // namespace zel
