#include "reassinar/filtro_candidatos.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(ValidaFiltros, RefusesInTheWindowsOrderAndPointsAtTheControl) {
    const TDateTime d1 = TDateTime::Encode(2026, 3, 1);
    const TDateTime d2 = TDateTime::Encode(2026, 3, 2);
    struct Caso {
        TFiltroCandidatos filtro;
        const char* mensagem;  // nullptr: accepted
        CampoFiltro campo;
    };
    const Caso casos[] = {
        {{0, TDateTime(), TDateTime(), false},
         "É necessário definir a filial.",
         CampoFiltro::Filial},
        {{2, TDateTime(), d1, false}, "Informe a data inicial.", CampoFiltro::Inicio},
        {{2, d1, TDateTime(), false}, "Informe a data final.", CampoFiltro::Fim},
        {{2, d2, d1, false},
         "A data inicial não pode ser maior que a data final.",
         CampoFiltro::Inicio},
        // Equal days pass, whatever the time of day.
        {{2, d1 + 0.9, d1 + 0.1, true}, nullptr, CampoFiltro::Filial},
        {{2, d1, d2, false}, nullptr, CampoFiltro::Filial},
    };
    for (const auto& c : casos) {
        const auto erro = ValidaFiltros(c.filtro);
        if (!c.mensagem) {
            EXPECT_FALSE(erro) << erro->Mensagem;
            continue;
        }
        ASSERT_TRUE(erro) << c.mensagem;
        EXPECT_EQ(erro->Mensagem, c.mensagem);
        EXPECT_EQ(erro->Campo, c.campo) << c.mensagem;
    }
}

}  // namespace
}  // namespace zel
