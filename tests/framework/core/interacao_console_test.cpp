/*
 * Checks InteracaoConsole, which writes each message or question as one "Title: text" line to an
 * output stream and, when given an input stream, reads one answer line per question. Interacao()
 * returns the current global interaction, and InteracaoNoEscopo replaces it only for the life of
 * the scope.
 */
#include "framework/core/interacao_console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zel {
namespace {

TEST(InteracaoConsoleTest, OneLinePerBox) {
    std::ostringstream saida;
    InteracaoConsole console(saida);
    // Line breaks in the text become spaces, so each box stays on one line.
    console.Mensagem("primeira linha\r\nsegunda\nterceira", "Erro", Icone::Erro);
    // With no input stream the answer is no even though the default asked for is yes, and "[Não]"
    // is printed. The question's trailing newline becomes a space, which gives the double space.
    EXPECT_FALSE(console.Pergunta("Continuar?\n", "Pergunta", Icone::Pergunta, true));
    EXPECT_EQ(saida.str(), "Erro: primeira linha segunda terceira\nPergunta: Continuar?  [Não]\n");
}

TEST(InteracaoConsoleTest, AnswerReadFromTheInput) {
    const struct {
        const char* entrada;
        bool simPadrao;
        bool resposta;
    } casos[] = {
        {"s\n", false, true},          {"SIM\n", false, true},    {" sim \r\n", false, true},
        {"n\n", true, false},          {"não\n", true, false},    {"\n", true, true},
        {"\n", false, false},          {"talvez\n", true, false}, {"", true, false},
        {"sim, claro\n", true, false},
    };
    for (const auto& c : casos) {
        std::ostringstream saida;
        std::istringstream entrada(c.entrada);
        InteracaoConsole console(saida, &entrada);
        EXPECT_EQ(console.Pergunta("Apagar?", "Título", Icone::Pergunta, c.simPadrao), c.resposta)
            << '"' << c.entrada << '"';
        EXPECT_EQ(saida.str(), "Título: Apagar? [s/n]\n");
    }
    // One line per question, in order.
    std::ostringstream saida;
    // Each question consumes exactly one line, in order.
    std::istringstream entrada("s\nn\n");
    InteracaoConsole console(saida, &entrada);
    EXPECT_TRUE(console.Pergunta("1", "P", Icone::Pergunta, false));
    EXPECT_FALSE(console.Pergunta("2", "P", Icone::Pergunta, true));
}

TEST(InteracaoConsoleTest, ScopeGivesTheConsoleBack) {
    std::ostringstream saida;
    auto propria = std::make_shared<InteracaoConsole>(saida);
    {
        InteracaoNoEscopo escopo(propria);
        EXPECT_EQ(&Interacao(), propria.get());
        Interacao().Mensagem("dentro", "T", Icone::Informacao);
    }
    // After the scope the previous interaction is back, and it is still a console.
    EXPECT_NE(&Interacao(), propria.get());
    EXPECT_NE(dynamic_cast<InteracaoConsole*>(&Interacao()), nullptr);
    EXPECT_EQ(saida.str(), "T: dentro\n");
}

}  // namespace
}  // namespace zel
