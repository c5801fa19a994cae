#include "registers/uf.h"

#include <utility>

namespace zel {
namespace {

constexpr std::pair<std::string_view, int> kUfs[] = {
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
    {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
    {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
    {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};

}  // namespace

int TUf::CodigoUF(std::string_view uf) {
    for (const auto& [sigla, codigo] : kUfs)
        if (sigla == uf) return codigo;
    return -1;
}

std::string TUf::SiglaUF(int codigo) {
    for (const auto& [sigla, c] : kUfs)
        if (c == codigo) return std::string(sigla);
    return {};
}

bool TUf::UFValida(std::string_view uf) {
    return CodigoUF(uf) != -1;
}

}  // namespace zel
