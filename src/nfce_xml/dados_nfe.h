#pragma once

#include <cstdint>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// The branch's accountant, as the authorised-download group reads it.
struct FilialContadorNFe {
    std::string Cnpj, Cpf;
    bool AutorizarXml = false;
};

// Emission data of one document (plain values, copied).
struct TDadosNFe {
    // 2 = layout "2.00", 3 = "3.10", 4 = "4.00"; anything else: no infNFe line
    std::uint8_t Versao = 0;
    std::uint8_t TipoEmissao = 0;
    std::uint8_t Ambiente = 0;
    std::string Frase;
    TDateTime InicioContingencia;
    bool AutorizarContador = false;
    FilialContadorNFe Contador;
};

}  // namespace zel
