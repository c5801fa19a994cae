/*
 * Reads, checks, formats and composes 44-digit access keys at the fixed positions PosicaoDa gives
 * each part. Checking a key first limits its characters, then tests the modulus-11 digit, state
 * code, month and CNPJ check digits, answering false instead of raising. A new key is screened
 * field by field with PrimeiroCampoInvalido, padded into the 35-digit prefix by PrefixoChave, and
 * completed with the numeric code and its check digit by ComporChaveAcesso.
 */
#include "framework/util/chave_acesso.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/util/texto.h"
#include "framework/util/validacao.h"

namespace zel {

namespace {

// IBGE codes of the states, and 90/91 (the national environment and the
// virtual authority) that may appear in a key.
constexpr std::array<std::string_view, 29> kCodigosUf{
    "11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "27", "28",
    "29", "31", "32", "33", "35", "41", "42", "43", "50", "51", "52", "53", "90", "91"};

bool UfConhecida(std::string_view uf) {
    return std::find(kCodigosUf.begin(), kCodigosUf.end(), uf) != kCodigosUf.end();
}

bool EDigito(char c) {
    return c >= '0' && c <= '9';
}

bool SoDigitos(std::string_view t, std::size_t minimo, std::size_t maximo) {
    return t.size() >= minimo && t.size() <= maximo && std::all_of(t.begin(), t.end(), EDigito);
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
        // Modulus 11 over the weighted digits: a remainder of 0 or 1 gives 0, otherwise 11 minus
        // it. For example, a sum of 200 leaves 2 and gives 9.
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // The first check digit weighs the first 12 digits; the second weighs 13, so it includes the
    // first check digit.
    return Digito(cnpj[12]) == dv(kPesos1, 12) && Digito(cnpj[13]) == dv(kPesos2, 13);
}

// Applies a mask of '9' slots to digits: "99.999.999/9999-99".
void Mascarar(std::string& saida, std::string_view digitos, std::string_view mascara) {
    std::size_t i = 0;
    for (char m : mascara) {
        if (m == '9') {
            // Slots past the end of the digits become blanks, so a short text keeps the mask's
            // width.
            saida += i < digitos.size() ? digitos[i] : ' ';
            ++i;
        } else {
            saida += m;
        }
    }
}

std::string Preencher(std::string_view s, std::size_t largura) {
    // Pads with zeros on the left up to largura, and a longer text is kept whole, not cut; for
    // example, ("7", 3) gives "007".
    return std::string(largura > s.size() ? largura - s.size() : 0, '0') + std::string(s);
}

}  // namespace

std::string_view ParteDaChave(std::string_view chave, ParteChave parte) noexcept {
    const PosicaoParte p = PosicaoDa(parte);
    // A text that ends inside the part yields what it has. For a 40-character text, Digito
    // (starting at 43) is empty and CodigoNumerico (35, 8) gives 5 characters.
    if (chave.size() <= p.inicio) return {};
    return chave.substr(p.inicio, p.tamanho);
}

std::string_view ParteInteiraDaChave(std::string_view chave, ParteChave parte) noexcept {
    const PosicaoParte p = PosicaoDa(parte);
    if (chave.size() < p.inicio + p.tamanho) return {};
    return chave.substr(p.inicio, p.tamanho);
}

int TipoEmissaoDaChave(std::string_view chave) noexcept {
    const std::string_view t = ParteDaChave(chave, ParteChave::TipoEmissao);
    return t.size() == 1 && EDigito(t[0]) ? Digito(t[0]) : 1;
}

bool ChaveCom44Digitos(std::string_view chave) noexcept {
    return SoDigitos(chave, kTamanhoChave, kTamanhoChave);
}

bool ChaveComDigitoCerto(std::string_view chave) noexcept {
    if (!ChaveCom44Digitos(chave)) return false;
    try {
        return DigitoModulo11(chave.substr(0, kTamanhoChave - 1)) ==
               chave.substr(kTamanhoChave - 1);
    } catch (...) {
        return false;
    }
}

bool ChaveAcessoValida(std::string_view chave) noexcept {
    try {
        // Digits, and between them only the separators of the formatted
        // form: a letter in place of a digit is not a separator.
        for (char c : chave)
            if (!EDigito(c) && c != '-' && c != '.' && c != '/' && c != ' ') return false;
        // The last character of the text itself, not of its digits: a key
        // followed by a blank is refused.
        if (chave.empty() || !EDigito(chave.back())) return false;
        const std::string digitos = ApenasNumeros(chave);
        // ChaveComDigitoCerto refuses anything but exactly 44 digits, so every part read below is
        // whole.
        if (!ChaveComDigitoCerto(digitos)) return false;
        if (!UfConhecida(ParteDaChave(digitos, ParteChave::Uf))) return false;
        const std::string_view anoMes = ParteDaChave(digitos, ParteChave::AnoMes);
        // AnoMes is "AAMM", so its positions 2 and 3 hold the month.
        const int mes = Digito(anoMes[2]) * 10 + Digito(anoMes[3]);
        if (mes < 1 || mes > 12) return false;
        return CnpjDaChaveValido(ParteDaChave(digitos, ParteChave::Cnpj));
    } catch (...) {
        return false;
    }
}

std::string FormatarChave(std::string_view digitos) {
    auto parte = [&](ParteChave p) { return ParteDaChave(digitos, p); };
    std::string s;
    s.reserve(60);
    s.append(parte(ParteChave::Uf)).append("-").append(parte(ParteChave::AnoMes)).append("-");
    Mascarar(s, parte(ParteChave::Cnpj), "99.999.999/9999-99");
    s.append("-").append(parte(ParteChave::Modelo)).append("-").append(parte(ParteChave::Serie));
    s += "-";
    Mascarar(s, parte(ParteChave::Numero), "999.999.999");
    s += "-";
    Mascarar(s, parte(ParteChave::CodigoNF), "999.999.999");
    s.append("-").append(parte(ParteChave::Digito));
    return s;
}

CampoChaveInvalido PrimeiroCampoInvalido(const CamposChave& d) noexcept {
    using C = CampoChaveInvalido;
    if (!SoDigitos(d.uf, 2, 2) || !UfConhecida(d.uf)) return C::Uf;
    if (!SoDigitos(d.ano, 1, 2)) return C::Ano;
    if (!SoDigitos(d.mes, 1, 2)) return C::Mes;
    // A one-digit month is read as it is, so "7" and "07" both give 7, while "00" and "13" fall
    // outside 1-12.
    const int mes = d.mes.size() == 1 ? Digito(d.mes[0]) : Digito(d.mes[0]) * 10 + Digito(d.mes[1]);
    if (mes < 1 || mes > 12) return C::Mes;
    // 14 digits exactly: CnpjValido alone would also take a formatted or an
    // 8-digit one. It refuses the all-zero CNPJ, whose digits would add up.
    try {
        if (!SoDigitos(d.cnpj, 14, 14) || !CnpjValido(d.cnpj, false)) return C::Cnpj;
    } catch (...) {
        return C::Cnpj;
    }
    if (d.modelo != "55" && d.modelo != "65") return C::Modelo;
    if (!SoDigitos(d.serie, 1, 3)) return C::Serie;
    // When find_first_not_of('0') returns npos, the number is all zeros and is refused, since it
    // must be at least 1.
    if (!SoDigitos(d.numero, 1, 9) || d.numero.find_first_not_of('0') == std::string::npos)
        return C::Numero;
    // On a one-character text, a find_first_of result other than 0 refuses any character outside
    // 1-7 and 9, such as 8 or a letter.
    if (d.tipoEmissao.size() != 1 || d.tipoEmissao.find_first_of("12345679") != 0)
        return C::TipoEmissao;
    return C::Nenhum;
}

std::string PrefixoChave(const CamposChave& d) {
    // uf, cnpj, modelo and tipoEmissao go in unpadded, so they must already have the exact widths
    // PrimeiroCampoInvalido demands: 2+2+2+14+2+3+9+1 gives 35.
    return d.uf + Preencher(d.ano, 2) + Preencher(d.mes, 2) + d.cnpj + d.modelo +
           Preencher(d.serie, 3) + Preencher(d.numero, 9) + d.tipoEmissao;
}

std::string ComporChaveAcesso(std::string_view prefixo, std::string_view codigoNumerico) {
    std::string chave;
    chave.reserve(kTamanhoChave);
    chave.append(prefixo).append(codigoNumerico);
    chave += DigitoModulo11(chave);
    return chave;
}

}  // namespace zel
