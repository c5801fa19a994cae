#include "framework/db/erro_banco.h"

#include <utility>

namespace zel {
namespace {

std::string TextoDoErro(const std::string& mensagem, const std::string& operacao,
                        const std::string& comando) {
    std::string t = mensagem + " (" + operacao + ")";
    if (!comando.empty()) t += "\r\nComando: " + comando;
    return t;
}

}  // namespace

ErroBanco::ErroBanco(std::string mensagemServidor, unsigned codigo, std::string operacao,
                     std::string comando)
    : Exception(TextoDoErro(mensagemServidor, operacao, comando)),
      mensagem_(std::move(mensagemServidor)),
      codigo_(codigo),
      operacao_(std::move(operacao)),
      comando_(std::move(comando)) {}

}  // namespace zel
