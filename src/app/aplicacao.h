#pragma once

#include <memory>

#include "reassinar/inicio_reassinatura.h"

namespace zel {

class TFReassinarXML;

// Start-up and the window, before it is shown. A failure shows the "Erro"
// box ("Erro ao conectar ao banco de dados.\r\nMotivo: ...") and answers
// nullptr: the program then ends.
std::unique_ptr<TFReassinarXML> CriarJanelaPrincipal(const CriarFabricaPassos& criarFabrica);

// The program: Qt boxes as the interaction, the window until it closes;
// 1 when start-up failed.
int ExecutarAplicacao(const CriarFabricaPassos& criarFabrica);

}  // namespace zel
