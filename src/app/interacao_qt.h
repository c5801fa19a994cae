#pragma once

#include "framework/core/interacao_usuario.h"

namespace zel {

// Modal boxes with one OK button (messages) or Yes/No (questions), owned
// by the active window.
class InteracaoQt : public IInteracaoUsuario {
  public:
    void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) override;
    bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                  bool simPadrao) override;
};

}  // namespace zel
