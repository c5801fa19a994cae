#include "framework/util/chave_acesso.h"

#include <string>

#include "framework/util/texto.h"
#include "framework/util/validacao.h"

namespace zel {

namespace {

constexpr std::string_view kCodigosUf =
    ".11.12.13.14.15.16.17.21.22.23.24.25.26.27.28.29.31.32.33.35.41.42.43.50.51.52.53.90.91.";

bool SoDigitos(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

int Digito(char c) {
    return c - '0';
}

// Check digits of a 14-digit CNPJ, without refusing repeated digits (a key
// may carry any CNPJ whose digits hold).
bool CnpjDaChaveValido(std::string_view cnpj) {
    static constexpr int kPesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto dv = [&](const int* pesos, std::size_t n) {
        int soma = 0;
        for (std::size_t i = 0; i < n; ++i) soma += Digito(cnpj[i]) * pesos[i];
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    const int primeiro = dv(kPesos1, 12);
    const int segundo = dv(kPesos2, 13);
    return Digito(cnpj[12]) * 10 + Digito(cnpj[13]) == primeiro * 10 + segundo;
}

}  // namespace

bool ChaveAcessoValida(std::string_view chave) noexcept {
    try {
        // Digits, and between them only the separators of the formatted
        // form: a letter in place of a digit is not a separator.
        for (char c : chave)
            if ((c < '0' || c > '9') && c != '-' && c != '.' && c != '/' && c != ' ') return false;
        const std::string digitos = ApenasNumeros(chave);
        if (digitos.size() != 44) return false;
        const std::string dv = DigitoModulo11(std::string_view(digitos).substr(0, 43));
        if (!SoDigitos(dv)) return false;
        // The last character of the text itself, not of its digits: a key
        // followed by a blank is refused.
        if (chave.empty() || chave.back() < '0' || chave.back() > '9') return false;
        if (Digito(chave.back()) != std::stoi(dv)) return false;
        const int uf = Digito(digitos[0]) * 10 + Digito(digitos[1]);
        if (kCodigosUf.find("." + std::to_string(uf) + ".") == std::string_view::npos) return false;
        const int mes = Digito(digitos[4]) * 10 + Digito(digitos[5]);
        if (mes < 1 || mes > 12) return false;
        return CnpjDaChaveValido(std::string_view(digitos).substr(6, 14));
    } catch (...) {
        return false;
    }
}

}  // namespace zel
