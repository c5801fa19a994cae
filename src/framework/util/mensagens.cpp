#include "framework/util/mensagens.h"

#include "framework/core/interacao_usuario.h"

namespace zel {

// Releasing blocked input before a box is the window's job: its
// implementation of the interaction interface does it before every box.

bool Confirmar(const std::string& texto, const std::string& titulo, bool simPadrao) {
    return Interacao().Pergunta(texto, titulo, Icone::Pergunta, simPadrao);
}

void MensagemErro(const std::string& texto) {
    Interacao().Mensagem(texto, "Erro...", Icone::Erro);
}

void MensagemInformacao(const std::string& texto) {
    Interacao().Mensagem(texto, "Informação...", Icone::Informacao);
}

}  // namespace zel
