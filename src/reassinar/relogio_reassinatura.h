#pragma once

#include <chrono>
#include <memory>

#include "framework/core/relogio.h"

namespace zel {

// The clock of a run: the network time of sistema_zel.ini [nfe]
// servidor_sntp, asked with a total limit (`prazo`) however many attempts
// the server drops, or the machine's own clock when none answered in time
// (a RelogioDeRede that is not synchronised).
std::shared_ptr<const IRelogio> CriarRelogioDaReassinatura(
    std::chrono::milliseconds prazo = std::chrono::milliseconds(900));

}  // namespace zel
