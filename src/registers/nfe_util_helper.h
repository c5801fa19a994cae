#pragma once

#include <string>

#include "registers/versao_nfe.h"

namespace zel {

// Kinds of SEFAZ service, by the codes the suite uses.
enum class TTipoServicoNFe {
    EmissaoNfe = 0,
    EmissaoNfce = 1,
    ContingenciaScan = 2,
    ContingenciaSvc = 3,
    ManifestacaoDestinatario = 4,
    CartaCorrecao = 5,
    InutilizacaoNumero = 6,
};

class TNFeUtilHelper {
  public:
    TNFeUtilHelper() = delete;
    // The authoriser that serves the state for the kind of service. Unless
    // the kind is number disablement, SVC contingency on (else SCAN on)
    // replaces it by that contingency's authoriser. "SP", "PR" and "BA"
    // become "SP3", "PR3" and "BA3" for layout 3.10. "" when the state has
    // no row or the kind is unknown.
    static std::string ObterWebService(const IConfigWebService& config, int tipoServico,
                                       const std::string& uf);
    static std::string ObterWebService(const IConfigWebService& config, TTipoServicoNFe tipo,
                                       const std::string& uf) {
        return ObterWebService(config, static_cast<int>(tipo), uf);
    }
};

}  // namespace zel
