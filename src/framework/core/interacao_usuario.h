#pragma once

#include <memory>
#include <string>

namespace zel {

enum class Icone { Erro, Alerta, Informacao, Pergunta };

// Every modal box and question of the system goes through this interface:
// the window implements it with real boxes, tests answer it, runs without a
// window write to a stream.
class IInteracaoUsuario {
public:
    virtual ~IInteracaoUsuario() = default;
    virtual void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) = 0;
    // Yes/No question; true when the answer is Yes.
    virtual bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                          bool simPadrao) = 0;
};

// The process-wide interaction; the console one (InteracaoConsole) until the
// application sets its own.
IInteracaoUsuario& Interacao();
// nullptr goes back to the console one.
void DefinirInteracao(std::shared_ptr<IInteracaoUsuario> interacao);

// Sets the process-wide interaction for a scope and gives the console one
// back when it ends.
class InteracaoNoEscopo {
public:
    explicit InteracaoNoEscopo(std::shared_ptr<IInteracaoUsuario> interacao) {
        DefinirInteracao(std::move(interacao));
    }
    ~InteracaoNoEscopo() { DefinirInteracao(nullptr); }
    InteracaoNoEscopo(const InteracaoNoEscopo&) = delete;
    InteracaoNoEscopo& operator=(const InteracaoNoEscopo&) = delete;
};

}  // namespace zel
