#pragma once

#include "reassinar/inicio_reassinatura.h"

namespace zel {

// The program: Qt boxes as the interaction, start-up, the window until it
// closes. A start-up failure shows the "Erro" box and ends with 1.
int ExecutarAplicacao(const CriarFabricaPassos& criarFabrica);

}  // namespace zel
