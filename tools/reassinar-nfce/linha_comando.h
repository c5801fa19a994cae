#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "reassinar/filtro_candidatos.h"
#include "reassinar/inicio_reassinatura.h"

namespace zel {

// Options of reassinar-nfce.
struct OpcoesLinhaComando {
    TFiltroCandidatos Filtro;
    bool Listar = false;
    std::vector<std::string> Chaves;  // empty: every candidate
    bool Enviar = false;              // send each document after its write
    bool Ajuda = false;
};

// Exit codes: every document re-signed (or only listed), some not
// re-signed or the run stopped, bad usage or filter, start-up failed.
enum CodigoSaida { kSaidaOk = 0, kSaidaNaoReassinadas = 1, kSaidaUso = 2, kSaidaInicio = 3 };

// Reads the arguments; throws zel::Exception with what is wrong.
OpcoesLinhaComando LerOpcoes(const std::vector<std::string>& argumentos);
extern const char* const kUso;

// The whole tool: start-up as the window's, the search, and the listing or
// the run, one line per document and a summary on `saida`; boxes become
// messages on `erros` (questions are answered No).
int ExecutarLinhaComando(const std::vector<std::string>& argumentos, std::ostream& saida,
                         std::ostream& erros, const CriarFabricaPassos& criarFabrica);

}  // namespace zel
