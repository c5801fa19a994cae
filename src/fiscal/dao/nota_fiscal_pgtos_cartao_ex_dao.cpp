#include "fiscal/dao/nota_fiscal_pgtos_cartao_ex_dao.h"

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/consultas_nota.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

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
    static const std::string sql =
        consultas_nota::kSelectCartao + " AND nota_fiscal_pgtos_id = :nota_fiscal_pgtos_id";
    auto dados = dmGerente().AbreQueryParams(sql, {filialId, notaFiscalId, chavePagamento});
    return CartaoDaLinha(*dados);
}

std::vector<std::shared_ptr<INotaFiscalPagamentoCartao>>
TNotaFiscalPgtosCartaoExDao::CarregarDaNota(int filialId, int notaFiscalId,
                                            const CargaDocumento* carga) {
    // The ids are bound, never glued into the text.
    auto dados = carga
                     ? carga->Antecipadas(CargaDocumento::Leitura::Cartoes, filialId, notaFiscalId)
                     : nullptr;
    if (!dados)
        dados =
            dmGerente().AbreQueryParams(consultas_nota::kSelectCartao, {filialId, notaFiscalId});
    std::vector<std::shared_ptr<INotaFiscalPagamentoCartao>> cartoes;
    for (dados->First(); !dados->Eof(); dados->Next()) cartoes.push_back(CartaoDaLinha(*dados));
    return cartoes;
}

}  // namespace zel
