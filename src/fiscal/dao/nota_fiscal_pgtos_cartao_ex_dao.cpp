#include "fiscal/dao/nota_fiscal_pgtos_cartao_ex_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

// The ids are bound, never glued into the text.
const std::string kSelect =
    "SELECT  filial_id,  nota_fiscal_id,  nota_fiscal_pgtos_id,  tipospgto_nfe_id,  "
    "tipo_integracao,  nsu,  bandeira,  cnpj_credenciadora,  solucao_tef_id,  credenc_tef_id,  "
    "status_credenc_tef FROM  nota_fiscal_pgtos_cartao WHERE  apagado = \"N\"  AND filial_id = "
    ":filial_id AND nota_fiscal_id = :nota_fiscal_id";

// The card of the current row, with its accrediting company from the same row.
std::shared_ptr<INotaFiscalPagamentoCartao> CartaoDaLinha(const DataSet& dados) {
    auto cartao = CarregarEntidade<INotaFiscalPagamentoCartao>("NotaFiscalPagamentoCartao", dados);
    if (cartao)
        cartao->SetCredenciadora(CarregarEntidade<ICredenciadoraTEF>("CredenciadoraTEF", dados));
    return cartao;
}

}  // namespace

std::shared_ptr<INotaFiscalPagamentoCartao> TNotaFiscalPgtosCartaoExDao::Carregar(
    int filialId, int notaFiscalId, int chavePagamento) {
    static const std::string sql = kSelect + " AND nota_fiscal_pgtos_id = :nota_fiscal_pgtos_id";
    auto dados = dmGerente().AbreQueryParams(sql, {filialId, notaFiscalId, chavePagamento});
    return CartaoDaLinha(*dados);
}

std::vector<std::shared_ptr<INotaFiscalPagamentoCartao>>
TNotaFiscalPgtosCartaoExDao::CarregarDaNota(int filialId, int notaFiscalId) {
    auto dados = dmGerente().AbreQueryParams(kSelect, {filialId, notaFiscalId});
    std::vector<std::shared_ptr<INotaFiscalPagamentoCartao>> cartoes;
    for (dados->First(); !dados->Eof(); dados->Next()) cartoes.push_back(CartaoDaLinha(*dados));
    return cartoes;
}

}  // namespace zel
