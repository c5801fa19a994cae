#pragma once

namespace zel {

// Registers the branch, NFC-e settings, certificate, cash register, SAT and
// emission-configuration entities (and the registers they hold). Idempotent.
void RegistrarEntidadesFilial();

}  // namespace zel
