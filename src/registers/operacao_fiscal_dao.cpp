#include "registers/operacao_fiscal_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "registers/cfop_dao.h"
#include "registers/operacao_fiscal_det.h"
#include "registers/operacao_fiscal_det_intf.h"

namespace zel {
namespace {

const std::string kSelect =
    "select\r\n operacoes_fiscais_id,\r\n descricao,\r\n natureza_oper,\r\n tipo,\r\n"
    " trib_icms,\r\n trib_icms_st,\r\n valor_nao_tributado,\r\n obs_fiscal,\r\n cst_pis,\r\n"
    " cst_cofins,\r\n cfop_id_dentro,\r\n cfop_id_fora,\r\n cst,\r\n csosn,\r\n bens_ativo,\r\n"
    " emissao_propria,\r\n trib_pis,\r\n trib_cofins,\r\n tipo_dest,\r\n tipo_preco,\r\n"
    " remessa_conserto,\r\n oper_fora_estado\r\nfrom\r\n operacoes_fiscais\r\nwhere\r\n"
    " apagado <> \"S\"\r\n";

// The mapped columns, and the two CFOP ids the lines are then given by.
const std::string& SelectDetalhes() {
    static const std::string sql =
        "select " + ColunasMapeadas(TOperacaoFiscalDet::StaticProperties()) +
        ", cfop_id_dentro, cfop_id_fora from operacoes_fiscais_det where apagado <> \"S\"";
    return sql;
}

std::shared_ptr<ICFOP> Cfop(const Linha& linha, std::string_view coluna) {
    const int id = linha.AsInteger(coluna);
    return id != 0 ? TCFOPDao::ObterPorId(id) : nullptr;
}

}  // namespace

std::shared_ptr<IOperacaoFiscal> TOperacaoFiscalDao::ObterPorId(int operacaoFiscalId) {
    auto dados = dmGerente().AbreDataSetLocal(kSelect + " and operacoes_fiscais_id = :ofid",
                                              {operacaoFiscalId});
    auto operacao = CarregarEntidade<IOperacaoFiscal>("OperacaoFiscal", *dados);
    if (!operacao) return nullptr;
    operacao->SetCFOPDentro(Cfop(dados->Atual(), "cfop_id_dentro"));
    operacao->SetCFOPFora(Cfop(dados->Atual(), "cfop_id_fora"));

    auto linhas = dmGerente().AbreDataSetLocal(
        SelectDetalhes() + " and operacoes_fiscais_id = :ctid order by operacoes_fiscais_det_id",
        {operacao->GetOperacoesFiscaisID()});
    auto detalhes = CarregarEntidades<IOperacaoFiscalDet>("OperacaoFiscalDet", *linhas);
    for (std::size_t i = 0; i < detalhes.size(); ++i) {
        const Linha linha = linhas->LinhaNa(i);
        detalhes[i]->SetOperacaoFiscal(operacao);
        detalhes[i]->SetCFOPDentro(Cfop(linha, "cfop_id_dentro"));
        detalhes[i]->SetCFOPFora(Cfop(linha, "cfop_id_fora"));
        operacao->GetItens()->Add(detalhes[i]);
    }
    return operacao;
}

}  // namespace zel
