#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "branch/caixa_intf.h"
#include "branch/filial_nfce_intf.h"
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
    // The installation's cash register (stored, or a fresh one) and the
    // NFC-e settings of its branch; start-up fails without the settings.
    std::shared_ptr<ICaixa> Caixa;
    std::shared_ptr<IFilialNFCe> FilialNFCe;
    // The document steps of the emission layer (cash register, NFC-e
    // settings and emission services of a branch). Empty when this build
    // has no emission layer to offer: listing works, re-signing refuses.
    std::shared_ptr<IFabricaPassosNota> Fabrica;
};

// Builds the document steps on the installation's cash register and NFC-e
// settings; throws with the reason.
using CriarFabricaPassos =
    std::function<std::shared_ptr<IFabricaPassosNota>(const TAmbienteReassinatura&)>;

// The start of a run: connections from connection.conf (user "root"),
// Conectar with its retry question, the branch list, the cash register
// number and this installation's branch from the local settings, the cash
// register and the branch's NFC-e settings, then the emission layer. Any failure throws; the caller
// shows MensagemFalhaInicio and ends the program.
TAmbienteReassinatura IniciarReassinatura(const CriarFabricaPassos& criarFabrica);

// "Erro ao conectar ao banco de dados.\r\nMotivo: " + the failure's message.
std::string MensagemFalhaInicio(const std::exception& erro);

// Branch list: never branch 1, office or deleted branches.
std::vector<TFilialLista> CarregarFiliais(Conexao& principal);

}  // namespace zel
