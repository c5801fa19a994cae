#pragma once

#include <optional>
#include <string>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

// Families whose answers the local settings may replace by simulated ones
// (venda/retornoenvionfce, retornocancnfce, retornoinutnfce, retornoconsultanfce),
// so that a workstation can rehearse the authority's answers.
enum class FamiliaRespostaForcada { Envio, Cancelamento, Inutilizacao, Consulta };

// The simulated answer: the status named by the setting, with the SEFAZ code
// and text that answer carries.
struct RespostaForcada {
    TTipoRetornoEmissaoFiscal status = TTipoRetornoEmissaoFiscal::trefNaoClassificado;
    int codigo = 0;
    std::string mensagem;
    bool operator==(const RespostaForcada&) const = default;

    // Reads the family's setting now (every call opens the file anew);
    // nullopt when it names no status.
    static std::optional<RespostaForcada> Ler(FamiliaRespostaForcada familia);
    // The answer for a status and the settings' texts, without reading them.
    // `textoEnvio` decides the code of a rejection (`textoConsulta` too for queries).
    static RespostaForcada Para(TTipoRetornoEmissaoFiscal status, FamiliaRespostaForcada familia,
                                const std::string& textoEnvio, const std::string& textoConsulta);
};

}  // namespace zel
