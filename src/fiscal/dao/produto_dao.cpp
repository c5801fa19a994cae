#include "fiscal/dao/produto_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

std::shared_ptr<ITotalFisc> CarregarTotalFisc(const std::string& totalizador) {
    if (totalizador.empty()) return nullptr;
    auto dados = dmGerente().AbreDataSetLocal(
        "select totalfisc_id, totalizador, icms, tipo, situacao_tributaria from totalfisc"
        " where totalizador = :totalizador",
        {totalizador});
    return CarregarEntidade<ITotalFisc>("TotalFisc", *dados);
}

}  // namespace

std::shared_ptr<IProduto> TProdutoDao::Carregar(int produtoId) {
    static const std::string sql =
        std::string(
            " select produto.produto_id, produto.descricao, produto.barras,  produto.qt_fr, "
            "produto.controla_validade, produto.preco_vnd,  produto.sittr, produto.unidade, "
            "produto.lista, produto.ncm,  produto.cstpis, produto.cstcofins, produto.totfisc, "
            "produto.tipo,  produto.classe_produto, produto.grupo_id, produto.preco_cmp_un,  "
            "produto.preco_cmp, produto.margem, produto.margem2, produto.preco2,  "
            "produto.margem3, produto.preco3, produto.inativo, produto.desconto,  "
            "produto.csosn, coalesce(pa.descricao, \"\") as desc_principio,  produto.gtin14, "
            "produto.cstpis_ent, produto.cstcofins_ent, produto.tipo_preco,  produto.ipi, "
            "produto.dt_ult_agendamento_preco, produto.grupo_precos_id, "
            "coalesce(cest.codigo,\"\") as cod_cest   from produto  left join principio_ativo "
            "pa on (produto.principio_ativo_id = pa.principio_ativo_id)  left join cest on "
            "(produto.cest_id = cest.cest_id and cest.apagado = \"N\")  where produto.apagado "
            "<> \"S\" ") +
        " and produto_id = :pid";
    auto dados = dmGerente().AbreDataSetLocal(sql, {produtoId});
    auto produto = CarregarEntidade<IProduto>("Produto", *dados);
    if (!produto) return nullptr;
    TProdutoBarrasDao::Carregar(*produto);
    produto->SetTotalFisc(CarregarTotalFisc(produto->GetCodTotalFisc()));
    return produto;
}

void TProdutoBarrasDao::Carregar(IProduto& produto) {
    static const std::string sql =
        std::string(" select   produto_id,   barras  from   barras  where   apagado <> \"S\" ") +
        " and produto_id = :pid";
    auto dados = dmGerente().AbreDataSetLocal(sql, {produto.GetProduto_Id()});
    AcrescentarEntidades(*produto.GetBarrasList(), "ProdutoBarras", *dados);
}

}  // namespace zel
