#pragma once

#include <memory>

namespace zel {

class IFilialNFCe;
class IServicosEmissaoDigital;

// What the document steps of one run work with: the NFC-e settings of the
// branch whose documents are re-signed (backup folder) and that branch's
// emission services (new keys and signatures with its own certificate).
struct TAmbientePassos {
    std::shared_ptr<IFilialNFCe> FilialNFCe;
    std::shared_ptr<IServicosEmissaoDigital> Servicos;
};

}  // namespace zel
