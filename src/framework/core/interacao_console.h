#pragma once

#include <iosfwd>
#include <string>

#include "framework/core/interacao_usuario.h"

namespace zel {

// The boxes of a run without a window, over streams: each message or question
// is one line "título: texto" on the output (line breaks of the text become
// blanks, so a log keeps one line per box). Without an input every question
// is answered No and the line ends in " [Não]"; with one, the line ends in
// " [s/n]" and the next input line answers: "s" or "sim" (any case) Yes, an
// empty line the question's default, anything else or the end of the input
// No.
class InteracaoConsole : public IInteracaoUsuario {
  public:
    // Standard error, no input.
    InteracaoConsole();
    explicit InteracaoConsole(std::ostream& saida, std::istream* entrada = nullptr);

    void Mensagem(const std::string& texto, const std::string& titulo, Icone icone) override;
    bool Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                  bool simPadrao) override;

  private:
    std::ostream& saida_;
    std::istream* entrada_;
};

}  // namespace zel
