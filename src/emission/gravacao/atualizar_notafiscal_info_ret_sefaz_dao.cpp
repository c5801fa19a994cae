#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz_dao.h"

#include <optional>

#include "framework/core/encoding.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

TSqlMount TAtualizarNotafiscalInfoRetSefazDao::MontarUpdate(
    const IAtualizarNotafiscalInfoRetSefaz& info) {
    TSqlMount sql(TSqlMount::Update, "nota_fiscal");
    if (info.StatusAlterado())
        sql.AddString("status_nfe", TMapTypesNotaFiscalEx::StatusNfeParaLetra(info.Status()));
    if (info.ProtocoloAlterado()) sql.AddString("proto_nfe", info.Protocolo());
    if (info.DataProtocoloAlterada()) sql.AddDateTime("data_protocolo", info.DataProtocolo());
    if (info.TempoEnvioAlterado()) sql.AddInt64("tempo_envio", info.TempoEnvio());
    if (info.DigestValueAlterado()) sql.AddString("digest_value", info.DigestValue());
    if (info.ConferidaAlterada()) sql.AddString("conferida", info.Conferida() ? "S" : "N");
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere("where nota_fiscal_id = :nota_fiscal_id  and filial_id = :filial_id");
    sql.AddWhereValue("nota_fiscal_id", info.NotaFiscalId());
    sql.AddWhereValue("filial_id", info.FilialId());
    return sql;
}

bool TAtualizarNotafiscalInfoRetSefazDao::Salvar(const IAtualizarNotafiscalInfoRetSefaz& info) {
    const bool gravaXml = info.XMLAlterado() && !info.XML().empty();
    // Converted before any write: a document the column cannot hold exactly
    // must leave both tables as they were.
    std::optional<std::string> xmlCp1252;
    if (gravaXml) xmlCp1252 = Utf8ParaCp1252Estrito(info.XML());

    if (dmGerente().ExecSqlMountLocal(MontarUpdate(info)) == 0) return false;
    if (!gravaXml) return true;

    TSqlMount sql(TSqlMount::Replace, "xml_nfe");
    sql.AddInteger("nota_fiscal_id", info.NotaFiscalId());
    sql.AddInteger("filial_id", info.FilialId());
    // Bound as bytes, so the server stores them without converting from the
    // connection's UTF-8.
    sql.AddField("xml", Variant(std::move(*xmlCp1252)), TipoCampo::Blob);
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    return dmGerente().ExecSqlMount(sql) > 0;
}

}  // namespace zel
