#pragma once

namespace zel {

// Registers the pending document ("NotaFiscalPendente"). Idempotent.
void RegistrarEntidadesGravacao();

}  // namespace zel
