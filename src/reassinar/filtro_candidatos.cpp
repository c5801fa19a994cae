#include "reassinar/filtro_candidatos.h"

namespace zel {

std::optional<TErroFiltro> ValidaFiltros(const TFiltroCandidatos& filtro) {
    if (filtro.FilialId == 0)
        return TErroFiltro{"É necessário definir a filial.", CampoFiltro::Filial};
    if (filtro.De.IsZero()) return TErroFiltro{"Informe a data inicial.", CampoFiltro::Inicio};
    if (filtro.Ate.IsZero()) return TErroFiltro{"Informe a data final.", CampoFiltro::Fim};
    if (filtro.Ate.DateOnly() < filtro.De.DateOnly())
        return TErroFiltro{"A data inicial não pode ser maior que a data final.",
                           CampoFiltro::Inicio};
    return std::nullopt;
}

}  // namespace zel
