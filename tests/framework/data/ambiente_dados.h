#pragma once

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/interacao_usuario.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel::teste {

// Records boxes and answers questions from a script; each answer may first
// change the world (create a database, insert a row), as an operator would
// before pressing Yes.
class InteracaoComAcoes : public IInteracaoUsuario {
  public:
    struct Registro {
        std::string texto, titulo;
        Icone icone;
        bool pergunta;
    };

    void Responder(bool sim, std::function<void()> antes = {}) {
        respostas_.push_back({sim, std::move(antes)});
    }
    void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) override {
        registros.push_back({texto, titulo, icone, false});
    }
    bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone, bool) override {
        registros.push_back({texto, titulo, icone, true});
        if (respostas_.empty())
            throw std::logic_error("pergunta sem resposta roteirizada: " + texto);
        auto [sim, antes] = std::move(respostas_.front());
        respostas_.pop_front();
        if (antes) antes();
        return sim;
    }
    bool SemRespostasPendentes() const { return respostas_.empty(); }

    std::vector<Registro> registros;

  private:
    std::deque<std::pair<bool, std::function<void()>>> respostas_;
};

// Folder of the application with connection.conf and sistema_zel.ini, a
// fresh data module, and a scripted interaction, all undone at the end.
class AmbienteDados {
  public:
    AmbienteDados() : interacao(std::make_shared<InteracaoComAcoes>()) {
        DefinirInteracao(interacao);
        DefinirDmGerente(nullptr);
        TConfigSistemaZEL::SetLojasLeram("");
    }
    ~AmbienteDados() {
        DefinirDmGerente(nullptr);
        DefinirInteracao(nullptr);
        TConfigSistemaZEL::SetLojasLeram("");
    }
    AmbienteDados(const AmbienteDados&) = delete;
    AmbienteDados& operator=(const AmbienteDados&) = delete;

    // This installation's branch taken from the INI file, without the database.
    void FilialDoIni(int filial) const {
        std::ofstream(app.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=" << filial << "\r\n";
    }

    PastaDaAplicacao app;
    std::shared_ptr<InteracaoComAcoes> interacao;
};

}  // namespace zel::teste
