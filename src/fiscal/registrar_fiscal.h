#pragma once

namespace zel {

// Registers the fiscal model's entities in the factory (idempotent).
void RegistrarEntidadesFiscal();

}  // namespace zel
