#pragma once

#include <optional>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// Branch, period and which date the period applies to.
struct TFiltroCandidatos {
    int FilialId = 0;
    TDateTime De;
    TDateTime Ate;
    // false: issue date (nf.data_emissao); true: exit date (nf.data_saida_entrada).
    bool DataSaida = false;
};

// Which control a refused filter points the operator to.
enum class CampoFiltro { Filial, Inicio, Fim };

struct TErroFiltro {
    std::string Mensagem;
    CampoFiltro Campo;
};

// The filter checks, in the window's order; nullopt when the filter is usable.
std::optional<TErroFiltro> ValidaFiltros(const TFiltroCandidatos& filtro);

}  // namespace zel
