#pragma once

#include <memory>
#include <string>

namespace zel {

enum class Icone { Erro, Alerta, Informacao, Pergunta };

// Every modal box and question of the system goes through this interface:
// the window implements it with real boxes, tests answer it, headless runs
// print to standard error and answer No.
class IInteracaoUsuario {
public:
    virtual ~IInteracaoUsuario() = default;
    virtual void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) = 0;
    // Yes/No question; true when the answer is Yes.
    virtual bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                          bool simPadrao) = 0;
};

// Writes messages and questions to standard error; answers every question No.
class InteracaoConsole : public IInteracaoUsuario {
public:
    void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) override;
    bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                  bool simPadrao) override;
};

// The process-wide interaction; the console one until the application sets its own.
IInteracaoUsuario& Interacao();
void DefinirInteracao(std::shared_ptr<IInteracaoUsuario> interacao);

}  // namespace zel
