#pragma once

#include "emission/retorno/provedor_retorno_envio_nfce_componente.h"

namespace zel {

// Answers of the component's number disablement: the same codes and rules as sending.
class TProvedorRetornoInutNFCeComponente
    : public Entity<TProvedorRetornoInutNFCeComponente, TProvedorRetornoEnvioNFCeComponente> {
  public:
    static constexpr std::string_view kClassName = "TProvedorRetornoInutNFCeComponente";
    static void DeclareProperties(PropertyTable<TProvedorRetornoInutNFCeComponente>&) {}
};

}  // namespace zel
