#pragma once

#include <string>

#include "framework/core/errors.h"

namespace zel {

// A failure reported by the database client or server. what() gives the
// server's message, the operation and, for statements, the statement text
// (never the parameter values, which may be secrets).
class ErroBanco : public Exception {
  public:
    ErroBanco(std::string mensagemServidor, unsigned codigo, std::string operacao,
              std::string comando);

    const std::string& MensagemServidor() const { return mensagem_; }
    unsigned Codigo() const { return codigo_; }
    const std::string& Operacao() const { return operacao_; }
    const std::string& Comando() const { return comando_; }

  private:
    std::string mensagem_;
    unsigned codigo_;
    std::string operacao_;
    std::string comando_;
};

}  // namespace zel
