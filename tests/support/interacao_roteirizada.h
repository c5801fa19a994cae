#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/interacao_usuario.h"

namespace zel::teste {

// Records every box and answers questions from a script; a question with no
// answer left fails the test loudly.
class InteracaoRoteirizada : public IInteracaoUsuario {
public:
    struct Registro {
        std::string texto, titulo;
        Icone icone;
        bool pergunta;
    };

    void Responder(bool sim) { respostas_.push_back(sim); }

    void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) override {
        registros.push_back({texto, titulo, icone, false});
    }
    bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                  bool) override {
        registros.push_back({texto, titulo, icone, true});
        if (respostas_.empty()) throw std::logic_error("pergunta sem resposta roteirizada: " + texto);
        const bool r = respostas_.front();
        respostas_.pop_front();
        return r;
    }

    std::vector<Registro> registros;

private:
    std::deque<bool> respostas_;
};

// Installs a scripted interaction as the process's for the scope.
class InteracaoDeTeste {
public:
    InteracaoDeTeste() : i_(std::make_shared<InteracaoRoteirizada>()) { DefinirInteracao(i_); }
    ~InteracaoDeTeste() { DefinirInteracao(nullptr); }
    InteracaoRoteirizada& operator*() { return *i_; }
    InteracaoRoteirizada* operator->() { return i_.get(); }

private:
    std::shared_ptr<InteracaoRoteirizada> i_;
};

}  // namespace zel::teste
