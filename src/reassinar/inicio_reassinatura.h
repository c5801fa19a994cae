#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reassinar/passos_nota.h"

namespace zel {

class Conexao;

// One entry of the branch list.
struct TFilialLista {
    int FilialId = 0;
    std::string Nome;  // "<id> - <nome>"
    bool operator==(const TFilialLista&) const = default;
};

// What start-up leaves for the window and the command-line tool.
struct TAmbienteReassinatura {
    int FilialInstalacao = 0;
    int NumCaixa = 1;
    std::vector<TFilialLista> Filiais;
    // The document steps of the emission layer (cash register, NFC-e
    // settings and emission services of a branch). Empty when this build
    // has no emission layer to offer: listing works, re-signing refuses.
    std::shared_ptr<IFabricaPassosNota> Fabrica;
};

// Builds the document steps for the installation's branch and cash
// register; throws with the reason (e.g. the branch has no NFC-e settings).
using CriarFabricaPassos =
    std::function<std::shared_ptr<IFabricaPassosNota>(int filialInstalacao, int numCaixa)>;

// The start of a run: connections from connection.conf (user "root"),
// Conectar with its retry question, the branch list, the cash register
// number and this installation's branch from the local settings, then the
// emission layer. Any failure throws; the caller shows MensagemFalhaInicio
// and ends the program.
TAmbienteReassinatura IniciarReassinatura(const CriarFabricaPassos& criarFabrica);

// "Erro ao conectar ao banco de dados.\r\nMotivo: " + the failure's message.
std::string MensagemFalhaInicio(const std::exception& erro);

// Branch list: never branch 1, office or deleted branches.
std::vector<TFilialLista> CarregarFiliais(Conexao& principal);

}  // namespace zel
