/*
 * Keeps the process-wide interaction in a function-local shared pointer, set to the console one on
 * first use. Its console methods write straight to standard error and never read input.
 */
#include "framework/core/interaction.h"

#include <iostream>

namespace zel {
namespace {

std::shared_ptr<IInteracaoUsuario>& Atual() {
    static std::shared_ptr<IInteracaoUsuario> atual = std::make_shared<InteracaoConsole>();
    return atual;
}

}  // namespace

void InteracaoConsole::Mensagem(const std::string& texto, const std::string& titulo, Icone) {
    // The text is written as given, with its line breaks kept.
    std::cerr << titulo << ": " << texto << '\n';
}

bool InteracaoConsole::Pergunta(const std::string& texto, const std::string& titulo, Icone, bool) {
    // No input is read: every question answers No, whatever its default.
    std::cerr << titulo << ": " << texto << " [Não]\n";
    return false;
}

IInteracaoUsuario& Interacao() {
    return *Atual();
}

void DefinirInteracao(std::shared_ptr<IInteracaoUsuario> interacao) {
    // A null pointer puts back a new console interaction.
    Atual() = interacao ? std::move(interacao) : std::make_shared<InteracaoConsole>();
}

}  // namespace zel
