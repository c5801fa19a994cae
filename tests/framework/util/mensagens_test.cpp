/*
 * Checks the dialog helpers against teste::InteracaoDeTeste. Each call leaves one record of its
 * text, title, icon and question flag. Confirmar returns the answers queued with Responder, in the
 * order they were queued.
 */
#include "framework/util/mensagens.h"

#include <gtest/gtest.h>

#include "support/interacao_roteirizada.h"

namespace zel {
namespace {

TEST(Mensagens, ConfirmarAsksAndAnswersWhatTheUserChose) {
    teste::InteracaoDeTeste interacao;
    // The answers are queued before the calls, so the first Confirmar gets true and the second
    // gets false.
    interacao->Responder(true);
    interacao->Responder(false);
    EXPECT_TRUE(Confirmar("Continuar?", "Atenção", true));
    EXPECT_FALSE(Confirmar("Apagar?", "Confirmação", false));
    ASSERT_EQ(interacao->registros.size(), 2u);
    const auto& r = interacao->registros[0];
    EXPECT_EQ(r.texto, "Continuar?");
    EXPECT_EQ(r.titulo, "Atenção");
    // Confirmar uses the question icon and sets the question flag whatever title it is given.
    EXPECT_EQ(r.icone, Icone::Pergunta);
    EXPECT_TRUE(r.pergunta);
}

TEST(Mensagens, ErrorAndInformationWithTheirTitlesAndIcons) {
    teste::InteracaoDeTeste interacao;
    // These helpers take no title; they supply "Erro..." and "Informação..." themselves.
    MensagemErro("Falhou");
    MensagemInformacao("Concluído");
    ASSERT_EQ(interacao->registros.size(), 2u);
    EXPECT_EQ(interacao->registros[0].texto, "Falhou");
    EXPECT_EQ(interacao->registros[0].titulo, "Erro...");
    EXPECT_EQ(interacao->registros[0].icone, Icone::Erro);
    EXPECT_FALSE(interacao->registros[0].pergunta);
    EXPECT_EQ(interacao->registros[1].texto, "Concluído");
    EXPECT_EQ(interacao->registros[1].titulo, "Informação...");
    EXPECT_EQ(interacao->registros[1].icone, Icone::Informacao);
}

}  // namespace
}  // namespace zel
