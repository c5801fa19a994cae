/*
 * Holds the process-wide interaction in a function-local shared pointer, which starts as a console
 * one on first use. DefinirInteracao replaces it, and a null pointer puts back a fresh console
 * one.
 */
#include "framework/core/interacao_usuario.h"

#include "framework/core/interacao_console.h"

namespace zel {
namespace {

std::shared_ptr<IInteracaoUsuario>& Atual() {
    static std::shared_ptr<IInteracaoUsuario> atual = std::make_shared<InteracaoConsole>();
    return atual;
}

}  // namespace

IInteracaoUsuario& Interacao() {
    // The reference may dangle once DefinirInteracao replaces the object it names.
    return *Atual();
}

void DefinirInteracao(std::shared_ptr<IInteracaoUsuario> interacao) {
    Atual() = interacao ? std::move(interacao) : std::make_shared<InteracaoConsole>();
}

}  // namespace zel
