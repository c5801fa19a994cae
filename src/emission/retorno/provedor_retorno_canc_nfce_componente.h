#pragma once

#include "emission/retorno/provedor_retorno_envio_nfce_componente.h"

namespace zel {

// Answers of the component's cancellation event: the same codes and rules as sending.
class TProvedorRetornoCancNFCeComponente
    : public Entity<TProvedorRetornoCancNFCeComponente, TProvedorRetornoEnvioNFCeComponente> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoCancNFCeComponente";
    static void DeclareProperties(PropertyTable<TProvedorRetornoCancNFCeComponente>&) {}
};

}  // namespace zel
