#pragma once

#include <string>

namespace zel {

// What a batch-authorisation answer says: a protocol (Tipo 0) or, when the
// batch went to asynchronous processing, a receipt (Tipo 1, Numero = nRec).
struct TRetornoLoteNFe {
    int Tipo = 0;
    std::string Numero;
    std::string DataHoraRecebimento;
    int CStat = 0;
    std::string XMotivo;
    bool operator==(const TRetornoLoteNFe&) const = default;
};

}  // namespace zel
