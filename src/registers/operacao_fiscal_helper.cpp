#include "registers/operacao_fiscal_helper.h"

#include "framework/core/texto_ascii.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/operacao_fiscal_dao.h"

namespace zel {

std::shared_ptr<IOperacaoFiscal> TOperacaoFiscalHelper::ObterOperacaoFixa(TTipoNota tipoNota) {
    return ObterOperacaoFixa(tipoNota, TConfigSistemaZEL::FilialIdNumero());
}

std::shared_ptr<IOperacaoFiscal> TOperacaoFiscalHelper::ObterOperacaoFixa(TTipoNota tipoNota,
                                                                          int filialId) {
    static const std::string sql =
        "select\r\n operacoes_fiscais_id\r\nfrom\r\n operacoes_fiscais_fixas\r\nwhere\r\n"
        " filial_id = :fid and\r\n operacao_interna_id = :oid and\r\n apagado <> \"S\"\r\n";
    // A failure of the database is the caller's to see, not "no operation".
    auto dados = dmGerente().AbreDataSetLocal(
        sql, {filialId, static_cast<int>(tipoNota)});
    const int id = dados->Eof() ? 0 : dados->AsInteger("operacoes_fiscais_id");
    return id > 0 ? TOperacaoFiscalDao::ObterPorId(id) : nullptr;
}

bool TOperacaoFiscalHelper::ExisteOperacaoFixa() {
    return ObterOperacaoFixa(TTipoNota::tnVendaConsumidor) != nullptr;
}

bool TOperacaoFiscalHelper::ExisteOperacaoFixa(int filialId) {
    return ObterOperacaoFixa(TTipoNota::tnVendaConsumidor, filialId) != nullptr;
}

bool TOperacaoFiscalHelper::CfopDevolucaoConsignacao(TTipoNota tipoNota, std::string_view cfop) {
    if (tipoNota == TTipoNota::tnVendaEmpresa) return true;
    for (std::string_view c : {"5.918", "5.919", "6.918", "6.919"})
        if (IguaisSemCaixaAscii(cfop, c)) return true;
    return false;
}

}  // namespace zel
