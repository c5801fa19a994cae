#pragma once

namespace zel {

// Registers the state-table, city, fiscal-operation, CFOP and series
// entities in the factory. Idempotent; call before creating them by name.
void RegistrarEntidadesRegisters();

}  // namespace zel
