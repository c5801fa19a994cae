/*
 * Writes each box as one line on the chosen stream. For a question, it reads an answer line when
 * an input stream was given. Both streams are held by reference or pointer, so they must outlive
 * the object.
 */
#include "framework/core/interacao_console.h"

#include <iostream>
#include <string_view>

#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

// The text on one line: carriage returns dropped, line feeds as blanks.
std::string NumaLinha(const std::string& t) {
    std::string r;
    r.reserve(t.size());
    for (char c : t) {
        if (c == '\r') continue;
        r += c == '\n' ? ' ' : c;
    }
    return r;
}

}  // namespace

// Delegates with no input stream, so every question is answered No.
InteracaoConsole::InteracaoConsole() : InteracaoConsole(std::cerr) {}

InteracaoConsole::InteracaoConsole(std::ostream& saida, std::istream* entrada)
    : saida_(saida), entrada_(entrada) {}

void InteracaoConsole::Mensagem(const std::string& texto, const std::string& titulo, Icone) {
    saida_ << titulo << ": " << NumaLinha(texto) << '\n';
}

bool InteracaoConsole::Pergunta(const std::string& texto, const std::string& titulo, Icone,
                                bool simPadrao) {
    saida_ << titulo << ": " << NumaLinha(texto) << (entrada_ ? " [s/n]" : " [Não]") << '\n';
    if (!entrada_) return false;
    // Flushed so the prompt shows before the read blocks.
    saida_.flush();
    std::string linha;
    // End or failure of the input answers No.
    if (!std::getline(*entrada_, linha)) return false;
    const std::string_view resposta = Aparar(linha);
    if (resposta.empty()) return simPadrao;
    for (std::string_view sim : {"s", "sim"})
        if (IguaisSemCaixaAscii(resposta, sim)) return true;
    return false;
}

}  // namespace zel
