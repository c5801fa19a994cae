#pragma once

namespace zel {

// Registers the providers and the provider service of the emission results
// in the entity factory. Idempotent; the result factory calls it itself.
void RegistrarEntidadesRetorno();

}  // namespace zel
