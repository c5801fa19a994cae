#pragma once

#include <string>

#include "framework/util/chave_acesso.h"

namespace zel::componente {

// Inputs of a new access key: the key's fields (see CamposChave) and the
// emitter's secret phrase, which may be empty.
struct DadosChave {
    CamposChave campos;
    std::string frase;
};

struct ChaveComposta {
    std::string codigoNumerico;     // cNF, 8 digits
    std::string digitoVerificador;  // cDV
    std::string chave;              // 44 digits
};

// Composes the key; the layout, the field rules and the check digit are the
// key module's, the numeric code is the component's. It comes from the
// phrase: the first eight bytes of HMAC-SHA256(key = phrase, data = the
// first 35 digits of the key), read as a big-endian unsigned number, modulo
// 100000000, eight digits with leading zeros. With an empty phrase it is
// drawn from the system's CSPRNG. Either way, a code equal to the document
// number is moved on by one (mod 10^8), since the authority refuses
// cNF = nNF. Throws FalhaComponente (5602-5609) naming the first invalid
// input.
ChaveComposta ComporChave(const DadosChave& dados);

}  // namespace zel::componente
