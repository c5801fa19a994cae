#pragma once

#include <memory>

#include "branch/filial_nfce_intf.h"
#include "emission/servicos/servicos_emissao_digital_componente.h"

namespace zel {

class TServicosEmissaoDigitalFactory {
  public:
    TServicosEmissaoDigitalFactory() = delete;

    // The services of the branch of these NFC-e settings, configured from the
    // branch, its state's web-service row and its certificate (none when the
    // branch has no certificate). Raises zel::Exception naming what is
    // missing: the NFC-e settings, the branch, or its state's row of
    // nfe_util_uf_ws.
    static std::shared_ptr<IServicosEmissaoDigital> Criar(
        const std::shared_ptr<IFilialNFCe>& filialNFCe);
};

}  // namespace zel
