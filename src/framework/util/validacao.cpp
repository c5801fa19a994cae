/*
 * Validates CPF and CNPJ numbers and computes GTIN and modulus-11 check digits. CpfValido needs
 * exactly eleven trimmed characters. CnpjValido keeps only the digits and accepts either an
 * eight-digit base, checked by a doubling digit sum, or fourteen digits, checked by two weighted
 * modulus-11 digits. DigitoVerificadorModulo11 maps a remainder below 2 to 0.
 */
#include "framework/util/validacao.h"

#include <array>

#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/util/texto.h"

namespace zel {
namespace {

int Digito(char32_t c) {
    return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
}

int DigitoVerificadorModulo11(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// True only for a non-empty text made of one digit repeated, such as 11111111111.
bool DigitosRepetidos(std::string_view digitos) {
    return !digitos.empty() &&
           digitos.find_first_not_of(digitos.front()) == std::string_view::npos &&
           digitos.front() >= '0' && digitos.front() <= '9';
}

std::u32string Aparar(std::u32string texto) {
    const auto branco = [](char32_t c) { return c <= U' '; };
    while (!texto.empty() && branco(texto.back())) texto.pop_back();
    std::size_t i = 0;
    while (i < texto.size() && branco(texto[i])) ++i;
    return texto.substr(i);
}

// d must hold eight digits. Digits at even indexes are doubled and reduced to their digit sum, and
// the eighth digit must bring the total to a multiple of ten: for 1122233, s is 22, so the eighth
// digit must be 8.
bool CnpjOitoDigitosValido(std::string_view d) {
    int s = 0;
    for (int i = 0; i < 7; ++i) {
        int v = d[static_cast<std::size_t>(i)] - '0';
        if (i % 2 == 0) {  // positions 1, 3, 5, 7
            v *= 2;
            if (v > 9) v = v / 10 + v % 10;
        }
        s += v;
    }
    return d[7] - '0' == (10 - s % 10) % 10;
}

bool CnpjQuatorzeDigitosValido(std::string_view d) {
    static constexpr std::array<int, 13> kPesos{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto soma = [&d](std::size_t n) {
        int s = 0;
        // The first check digit uses the last 12 weights, the second all 13.
        for (std::size_t i = 0; i < n; ++i) s += (d[i] - '0') * kPesos[13 - n + i];
        return s;
    };
    // The second sum also covers the first check digit d[12].
    return DigitoVerificadorModulo11(soma(12)) == d[12] - '0' &&
           DigitoVerificadorModulo11(soma(13)) == d[13] - '0';
}

}  // namespace

bool CpfValido(std::string_view cpf, bool rejeitarRepetidos) {
    const std::u32string t = Aparar(DecodificarUtf8(cpf));
    // Counts characters after trimming, so a punctuated 111.444.777-35 has 14 characters and is
    // refused.
    if (t.size() != 11) return false;
    if (rejeitarRepetidos && DigitosRepetidos(CodificarUtf8(t))) return false;
    int soma = 0;
    // For the digits 111444777 this sum is 162, remainder 8, so the first check digit must be 3.
    // The second pass gives 198 plus 2 times 3, which is 204, remainder 6, so the second digit
    // must be 5.
    for (std::size_t i = 0; i < 9; ++i) soma += Digito(t[i]) * static_cast<int>(10 - i);
    const int d1 = DigitoVerificadorModulo11(soma);
    if (t[9] != static_cast<char32_t>(U'0' + d1)) return false;
    soma = 2 * d1;
    for (std::size_t i = 0; i < 9; ++i) soma += Digito(t[i]) * static_cast<int>(11 - i);
    return t[10] == static_cast<char32_t>(U'0' + DigitoVerificadorModulo11(soma));
}

bool CnpjValido(std::string_view cnpj, bool rejeitarRepetidos) {
    const std::string d = ApenasNumeros(cnpj);
    if (rejeitarRepetidos && d.size() == 14 && DigitosRepetidos(d)) return false;
    // An eight-digit text that is not all zeros is checked as a base alone. An all-zero text of
    // either length is false.
    if (d.size() == 8 && d.find_first_not_of('0') != std::string::npos)
        return CnpjOitoDigitosValido(d);
    if (d.size() != 14 || d.find_first_not_of('0') == std::string::npos) return false;
    return CnpjQuatorzeDigitosValido(d);
}

std::string AcrescentarDigitoGtin(std::string_view numero) {
    int soma = 0, peso = 3;
    for (auto it = numero.rbegin(); it != numero.rend(); ++it) {
        if (*it < '0' || *it > '9')
            throw Exception("O código GTIN \"" + std::string(numero) +
                            "\" contém caracteres que não são dígitos");
        soma += (*it - '0') * peso;
        // Weights alternate 3 and 1 from the rightmost digit: for 12 the sum is 2*3 + 1 = 7, so
        // the appended digit is 3.
        peso = 4 - peso;
    }
    const int c = soma % 10;
    return std::string(numero) + static_cast<char>('0' + (c == 0 ? 0 : 10 - c));
}

std::string DigitoModulo11(std::string_view numero) {
    int soma = 0, peso = 2;
    for (auto it = numero.rbegin(); it != numero.rend(); ++it) {
        if (*it < '0' || *it > '9') return "X";
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return std::string(1, static_cast<char>('0' + DigitoVerificadorModulo11(soma)));
}

}  // namespace zel
