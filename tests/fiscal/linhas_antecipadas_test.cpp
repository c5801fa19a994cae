#include "fiscal/dao/linhas_antecipadas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zel {
namespace {

std::vector<std::string> Valores(const DataSet& d, std::size_t coluna) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.RecordCount()); ++i)
        r.push_back(d.CelulasDaLinha(i)[coluna].value_or("NULL"));
    return r;
}

// The rows of a block handed out per key, whether the grouping column is cut
// from the end (shared rows) or from the middle (copied rows), kept, or a
// key was never asked for.
TEST(LinhasAntecipadas, EachKeyGetsItsRowsWithoutTheColumnThatGroupedThem) {
    struct Caso {
        const char* nome;
        std::vector<std::string> colunas;
        std::string agrupa;
        bool soltar;
        std::vector<std::string> nomesEsperados;
    };
    const Caso casos[] = {
        {"coluna do grupo no fim", {"id", "valor", "antecipada_"}, "antecipada_", true,
         {"id", "valor"}},
        {"coluna do grupo no meio", {"id", "antecipada_", "valor"}, "antecipada_", true,
         {"id", "valor"}},
        {"coluna do grupo mantida", {"id", "valor", "antecipada_"}, "antecipada_", false,
         {"id", "valor", "antecipada_"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<Coluna> colunas;
        for (const auto& n : c.colunas) colunas.push_back({n, TipoCampo::String});
        DataSet bloco(colunas);
        const std::vector<std::vector<std::string>> linhas = {
            {"1", "a", "10"}, {"2", "b", "20"}, {"3", "c", "10"}};
        const std::size_t posGrupo =
            static_cast<std::size_t>(std::find(c.colunas.begin(), c.colunas.end(), c.agrupa) -
                                     c.colunas.begin());
        for (const auto& l : linhas) {
            // id, valor, grupo placed where the case puts each column
            DataSet::Celulas celulas(3);
            std::size_t outra = 0;
            for (std::size_t i = 0; i < 3; ++i)
                celulas[i] = i == posGrupo ? l[2] : l[outra++];
            bloco.AcrescentarLinha(std::move(celulas));
        }
        LinhasAntecipadas porGrupo(bloco, c.agrupa, {"10", "20", "30"}, c.soltar);

        const auto de10 = porGrupo.De({"10"});
        ASSERT_NE(de10, nullptr);
        ASSERT_EQ(de10->FieldCount(), c.nomesEsperados.size());
        for (std::size_t i = 0; i < c.nomesEsperados.size(); ++i)
            EXPECT_EQ(de10->Colunas()[i].Nome, c.nomesEsperados[i]);
        const auto idx = de10->IndiceCampo("valor");
        ASSERT_TRUE(idx);
        EXPECT_EQ(Valores(*de10, *idx), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(de10->LinhaNa(1).AsString("id"), "3");

        // Keys asked twice give each row once, in the server's order.
        const auto ambos = porGrupo.De({"20", "10", "20"});
        ASSERT_NE(ambos, nullptr);
        EXPECT_EQ(Valores(*ambos, *ambos->IndiceCampo("id")),
                  (std::vector<std::string>{"1", "2", "3"}));
        // Asked and without rows: empty; never asked: read on its own.
        const auto de30 = porGrupo.De({"30"});
        ASSERT_NE(de30, nullptr);
        EXPECT_TRUE(de30->IsEmpty());
        EXPECT_EQ(porGrupo.De({"40"}), nullptr);
    }
}

}  // namespace
}  // namespace zel
