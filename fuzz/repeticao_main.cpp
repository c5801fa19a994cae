// Replays fuzz corpora without a fuzzing engine: every file of the folders
// (or the files) named on the command line goes once through the target's
// LLVMFuzzerTestOneInput. A finding aborts, as under libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

namespace {

std::string Ler(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> arquivos;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) arquivos.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            arquivos.push_back(p);
        } else {
            std::fprintf(stderr, "não encontrado: %s\n", argv[i]);
            return 1;
        }
    }
    if (arquivos.empty()) {
        std::fprintf(stderr, "corpus vazio\n");
        return 1;
    }
    for (const auto& a : arquivos) {
        const std::string dados = Ler(a);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(dados.data()), dados.size());
    }
    std::printf("%zu entradas repetidas sem achado\n", arquivos.size());
    return 0;
}
