#include "nfce_xml/nfe_conting_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/sql/sql_mount.h"

namespace zel {

std::optional<int> TNfeContingDao::UltimoNumero(int filialId) {
    const Variant v = dmGerente().ExecuteScalarParamsDef(
        "select ultimo_numero from nfe_conting where filial_id = :fid and apagado <> \"S\" ",
        Variant(), {Variant(filialId)});
    if (v.IsNull()) return std::nullopt;
    return v.AsInteger();
}

void TNfeContingDao::SalvarUltimoNumero(int filialId, int numero) {
    TSqlMount sql(TSqlMount::Update, "nfe_conting");
    sql.AddInteger("ultimo_numero", numero);
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere(" where filial_id = :fid");
    sql.AddWhereValue("fid", filialId);
    dmGerente().ExecSqlMount(sql);
}

}  // namespace zel
