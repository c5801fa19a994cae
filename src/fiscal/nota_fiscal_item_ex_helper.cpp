/*
 * Finds a default CFOP for a fiscal document line in two stages: first a per-series table keyed by
 * the series id and the line's CST, skipping rows flagged as deleted, then a general configuration
 * table keyed by part of the CST, an operation word from the document kind and the entry/exit
 * direction. The first non-empty code found is resolved through TCFOPDao.
 */
#include "fiscal/nota_fiscal_item_ex_helper.h"

#include "fiscal/nota_fiscal_ex_intf.h"
#include "framework/data/dm_gerente.h"
#include "registers/cfop_dao.h"

namespace zel {

std::shared_ptr<ICFOP> TNotaFiscalItemExHelper::CfopPadrao(const INotaFiscalItemEx& item) {
    const auto nota = item.GetNotaFiscalEx();
    // A line with no document yields no CFOP and runs no query.
    if (!nota) return nullptr;
    const std::string cst = item.GetCst();
    std::string codigo;
    // With no series the first lookup is skipped, so the configuration table decides.
    if (const auto serie = nota->GetSerieOp()) {
        codigo = dmGerente()
                     .ExecuteScalarLocal(
                         " select cfop from serie_st_cfop  where serie_id = :serie_id and st = "
                         ":st and apagado <> \"S\" ",
                         Variant(""), {serie->GetSeriesId(), cst})
                     .AsString();
    }
    if (codigo.empty()) {
        std::string palavra;
        switch (nota->GetTipoNota()) {
            case TTipoNota::tnDevolForn:
            case TTipoNota::tnDevolCliente:
                palavra = "Devolução";
                break;
            case TTipoNota::tnVendaEmpresa:
            case TTipoNota::tnVenda:
                palavra = "Venda";
                break;
            case TTipoNota::tnTransferencia:
                palavra = "Transferência";
                break;
            default:
                break;
        }
        // The column name is spliced into the SQL text, so it is limited to these two fixed names;
        // an interstate document reads cfop_fora_estado.
        const std::string coluna =
            nota->IsInterestadual() ? "cfop_fora_estado" : "cfop_dentro_estado";
        const std::string es = nota->GetTipoOperacao() == TTipoOperacao::toEntrada ? "E" : "S";
        // The CST's origin digit is dropped, so "060" is matched as "60"; a CST shorter than three
        // characters is passed whole.
        codigo = dmGerente()
                     .ExecuteScalarLocal(" select " + coluna +
                                             " from cfop_configuracao  where sittr = :sittr and "
                                             "operacao = :operacao and E_S = :es",
                                         Variant(""),
                                         {cst.size() >= 3 ? cst.substr(1, 2) : cst, palavra, es})
                     .AsString();
    }
    // The DAO is only asked when one of the two lookups gave a code.
    if (codigo.empty()) return nullptr;
    return TCFOPDao::ObterPorCodigo(codigo);
}

}  // namespace zel
