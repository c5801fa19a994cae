#pragma once

namespace zel {

// Registers the emission services ("ServicosEmissaoDigitalComponente",
// "ServicosNFCeComponente") and what they create by name. Idempotent.
void RegistrarEntidadesServicos();

}  // namespace zel
