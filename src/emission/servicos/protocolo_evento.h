#pragma once

#include <string>

namespace zel {

// The cancellation event that a document query found registered.
struct ProtocoloEvento {
    int codigo = 0;         // the event's cStat
    std::string mensagem;   // its xMotivo
    std::string protocolo;  // nProt
    std::string dataHora;   // dhRegEvento
    bool operator==(const ProtocoloEvento&) const = default;
};

}  // namespace zel
