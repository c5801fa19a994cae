#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zel {

// The one home of the 44-digit NF-e/NFC-e access key: its layout, its check,
// its composition from the document's fields and its parts. Here, below the
// fiscal model and the signing component, so that the branch, the component,
// the web services and the run all read a key the same way.

// Parts of a key, in the order of the layout.
enum class ParteChave {
    Uf,              // cUF, 2 digits
    AnoMes,          // AAMM, 4 digits
    Cnpj,            // emitter's CNPJ, 14 digits
    Modelo,          // 55 or 65
    Serie,           // 3 digits
    Numero,          // nNF, 9 digits
    TipoEmissao,     // tpEmis, 1 digit
    CodigoNumerico,  // cNF, 8 digits
    Digito,          // cDV, the last digit
    CodigoNF,        // tpEmis followed by cNF: 9 digits
};

inline constexpr std::size_t kTamanhoChave = 44;

struct PosicaoParte {
    std::size_t inicio;
    std::size_t tamanho;
};

constexpr PosicaoParte PosicaoDa(ParteChave parte) noexcept {
    switch (parte) {
        case ParteChave::Uf:
            return {0, 2};
        case ParteChave::AnoMes:
            return {2, 4};
        case ParteChave::Cnpj:
            return {6, 14};
        case ParteChave::Modelo:
            return {20, 2};
        case ParteChave::Serie:
            return {22, 3};
        case ParteChave::Numero:
            return {25, 9};
        case ParteChave::TipoEmissao:
            return {34, 1};
        case ParteChave::CodigoNumerico:
            return {35, 8};
        case ParteChave::Digito:
            return {43, 1};
        case ParteChave::CodigoNF:
            return {34, 9};
    }
    return {0, 0};
}

// What the text holds at the part's positions: the whole part, the piece of
// it a shorter text reaches, or nothing. Never raises.
std::string_view ParteDaChave(std::string_view chave, ParteChave parte) noexcept;

// The whole part, or an empty text when the text ends before the part does.
std::string_view ParteInteiraDaChave(std::string_view chave, ParteChave parte) noexcept;

// Emission type of a key: its 35th character as a number, 1 (normal
// emission) when the key is shorter or that character is not a digit.
int TipoEmissaoDaChave(std::string_view chave) noexcept;

// The rules of a key: only the digits and the separators of the formatted
// form ("-", ".", "/", blank); 44 digits whose first 43 give the modulus-11
// digit that is the text's last character; a known state code; a month
// 1-12; a CNPJ whose check digits hold (repeated digits accepted). Never
// raises.
bool ChaveAcessoValida(std::string_view chave) noexcept;

// Exactly 44 digits, nothing else: the shape of a key that names a file or
// a record. Never raises.
bool ChaveCom44Digitos(std::string_view chave) noexcept;

// Exactly 44 digits, the last being the modulus-11 digit of the first 43
// (the stored key's check before a re-sign: no other rule). Never raises.
bool ChaveComDigitoCerto(std::string_view chave) noexcept;

// "35-1612-12.345.678/0001-95-65-001-000.000.123-912.345.678-3" from the 44
// digits; a shorter text leaves blanks where its digits run out.
std::string FormatarChave(std::string_view digitos);

// Inputs of a new key, as texts (the order of the key's layout).
struct CamposChave {
    std::string uf;           // IBGE state code, 2 digits
    std::string ano;          // "yy" (1 or 2 digits)
    std::string mes;          // "MM" (1 or 2 digits, 1 to 12)
    std::string cnpj;         // 14 digits with valid check digits (not all zero)
    std::string modelo;       // "55" or "65"
    std::string serie;        // 0 to 999 (1 to 3 digits)
    std::string numero;       // 1 to 999999999 (1 to 9 digits)
    std::string tipoEmissao;  // 1-7 or 9
};

// The first input a key cannot carry, in the order of the layout.
enum class CampoChaveInvalido { Nenhum, Uf, Ano, Mes, Cnpj, Modelo, Serie, Numero, TipoEmissao };

CampoChaveInvalido PrimeiroCampoInvalido(const CamposChave& campos) noexcept;

// The first 35 digits (up to the emission type), the fields padded with
// leading zeros. The fields must have passed PrimeiroCampoInvalido.
std::string PrefixoChave(const CamposChave& campos);

// The whole key: the 35-digit prefix, the 8-digit numeric code and the
// check digit worked out over both.
std::string ComporChaveAcesso(std::string_view prefixo, std::string_view codigoNumerico);

}  // namespace zel
