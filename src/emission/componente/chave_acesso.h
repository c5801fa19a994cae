#pragma once

#include <string>

namespace zel::componente {

// Inputs of a new access key, as texts (the order of the component's operation).
struct DadosChave {
    std::string uf;           // IBGE state code, 2 digits
    std::string ano;          // "yy" (1 or 2 digits)
    std::string mes;          // "MM" (1 or 2 digits, 1 to 12)
    std::string cnpj;         // 14 digits with valid check digits
    std::string modelo;       // "55" or "65"
    std::string serie;        // 0 to 999
    std::string numero;       // 1 to 999999999
    std::string tipoEmissao;  // 1-7 or 9
    std::string frase;        // secret phrase of the emitter; may be empty
};

struct ChaveComposta {
    std::string codigoNumerico;     // cNF, 8 digits
    std::string digitoVerificador;  // cDV
    std::string chave;              // 44 digits
};

// Composes the key. The numeric code comes from the phrase: the first eight
// bytes of HMAC-SHA256(key = phrase, data = the first 35 digits of the key),
// read as a big-endian unsigned number, modulo 100000000, eight digits with
// leading zeros. With an empty phrase it is drawn from the system's CSPRNG.
// Either way, a code equal to the document number is moved on by one (mod
// 10^8), since the authority refuses cNF = nNF. Throws FalhaComponente
// (5602-5609) naming the first invalid input.
ChaveComposta ComporChave(const DadosChave& dados);

}  // namespace zel::componente
