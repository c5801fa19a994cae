#pragma once

#include <cstdint>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// One row of the candidate listing (tmp_reassinar_xml).
struct TCandidato {
    std::string Chave;
    std::string Modelo;
    int NotaFiscalId = 0;
    std::int64_t NumNota = 0;
    TDateTime DataEmissao;
    TDateTime DataSaidaEntrada;
    std::string Marcado = "N";
    std::string Status = "F";

    bool EstaMarcado() const { return Marcado == "S"; }
    bool operator==(const TCandidato&) const = default;
};

// "65" shows as "NFC-e", "55" as "NF-e", anything else as itself.
std::string ModeloParaExibir(const std::string& modelo);

}  // namespace zel
