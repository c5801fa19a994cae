#include "framework/core/texto_ascii.h"

#include <algorithm>

namespace zel {
namespace {

char MinusculaAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

namespace {
bool EhBranco(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}
}  // namespace

std::string_view Aparar(std::string_view texto) {
    const auto b = texto.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return texto.substr(b, texto.find_last_not_of(" \t\r\n") - b + 1);
}

std::string_view ApararControlesDireita(std::string_view texto) {
    while (!texto.empty() && EhBranco(texto.back())) texto.remove_suffix(1);
    return texto;
}

std::string_view ApararControles(std::string_view texto) {
    while (!texto.empty() && EhBranco(texto.front())) texto.remove_prefix(1);
    return ApararControlesDireita(texto);
}

std::string MinusculasAscii(std::string_view texto) {
    std::string s(texto);
    std::transform(s.begin(), s.end(), s.begin(), MinusculaAscii);
    return s;
}

bool IguaisSemCaixaAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return MinusculaAscii(x) == MinusculaAscii(y);
           });
}

}  // namespace zel
