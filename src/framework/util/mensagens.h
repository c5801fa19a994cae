#pragma once

#include <string>

namespace zel {

// Boxes and questions for the operator, through the process's IInteracaoUsuario.
bool Confirmar(const std::string& texto, const std::string& titulo, bool simPadrao);
void MensagemErro(const std::string& texto);
void MensagemInformacao(const std::string& texto);

}  // namespace zel
