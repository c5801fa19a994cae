#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

namespace zel {
namespace {

// Every input of the fuzz corpus runs through the fuzz target: a crash, a
// sanitizer report or an unexpected exception fails this test.
TEST(CorpusLeitoresEmissao, EveryInputGoesThroughItsTarget) {
    const std::filesystem::path pasta = ZEL_CORPUS_EMISSAO;
    std::size_t entradas = 0;
    for (const auto& arquivo : std::filesystem::directory_iterator(pasta)) {
        std::ifstream in(arquivo.path(), std::ios::binary);
        std::stringstream conteudo;
        conteudo << in.rdbuf();
        const std::string texto = conteudo.str();
        SCOPED_TRACE(arquivo.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(texto.data()),
                                         texto.size()),
                  0);
        ++entradas;
    }
    EXPECT_GE(entradas, 10u) << "corpus vazio ou incompleto em " << pasta;
}

}  // namespace
}  // namespace zel
