/*
 * Writes the three return fields of one document to nota_fiscal_status_envio, selecting the row by
 * document id and branch.
 */
#include "emission/gravacao/nota_fiscal_pendente_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/sql/sql_mount.h"

namespace zel {

void TNotaFiscalPendenteDao::Salvar(const INotaFiscalPendente& pendente) {
    TSqlMount sql(TSqlMount::Update, "nota_fiscal_status_envio");
    sql.AddInteger("cod_retorno_sefaz", pendente.GetCodRetornoSefaz());
    sql.AddString("msg_retorno_sefaz", pendente.GetMsgRetornoSefaz());
    sql.AddInteger("cod_retorno_zel", pendente.GetCodRetornoZel());
    sql.SetSqlWhere("where nota_fiscal_id = :nota_fiscal_id and filial_id = :filial_id");
    sql.AddWhereValue("nota_fiscal_id", pendente.GetNotaFiscalId());
    sql.AddWhereValue("filial_id", pendente.GetFilialId());
    // The affected-row count is discarded, so the caller cannot tell whether the row was missing.
    dmGerente().ExecSqlMountLocal(sql);
}

}  // namespace zel
