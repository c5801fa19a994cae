#include "branch/nfe_contingencia_svc_helper.h"

#include "branch/filial_config_nfe_dao.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {
namespace {

thread_local int semConsulta = 0;

}  // namespace

TNFeContingenciaSVCHelper::SemConsulta::SemConsulta() {
    ++semConsulta;
}

TNFeContingenciaSVCHelper::SemConsulta::~SemConsulta() {
    --semConsulta;
}

ContingenciaSefaz TNFeContingenciaSVCHelper::ContingenciaAberta() {
    if (semConsulta > 0 || !dmGerente().Conectado()) return {};
    const int filial = Variant(TConfigSistemaZEL::CodLogica()).AsInteger();
    const auto config = TFilialConfigNFeDao::Carregar(filial, false);
    if (!config->GetContingenciaScan() && !config->GetContingenciaSvc()) return {};
    const Variant inicio = dmGerente().ExecuteScalarLocalDef(
        "select inicio from nfe_periodo_conting where finalizado = \"N\" order by inicio desc ",
        Variant(0));
    return {inicio.IsNull() ? TDateTime() : inicio.AsDateTime(), kMotivo};
}

}  // namespace zel
