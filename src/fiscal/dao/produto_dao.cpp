#include "fiscal/dao/produto_dao.h"

#include <set>

#include "fiscal/produto_barras_intf.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

const std::string kSelectProduto =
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
    "<> \"S\" ";
const std::string kSelectBarras =
    " select   produto_id,   barras  from   barras  where   apagado <> \"S\" ";
const std::string kSelectTotalFisc =
    "select totalfisc_id, totalizador, icms, tipo, situacao_tributaria from totalfisc";

ListaParametros Valores(const std::vector<int>& ids) {
    return ListaParametros(ids.begin(), ids.end());
}

}  // namespace

std::string ParametrosEmLista(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += (i ? ", :p" : ":p") + std::to_string(i);
    return s;
}

std::shared_ptr<IProduto> TProdutoDao::Carregar(int produtoId) {
    auto dados =
        dmGerente().AbreDataSetLocal(kSelectProduto + " and produto_id = :pid", {produtoId});
    auto produto = CarregarEntidade<IProduto>("Produto", *dados);
    if (!produto) return nullptr;
    TProdutoBarrasDao::Carregar(*produto);
    if (!produto->GetCodTotalFisc().empty()) {
        auto t = dmGerente().AbreDataSetLocal(kSelectTotalFisc + " where totalizador = :t",
                                              {produto->GetCodTotalFisc()});
        produto->SetTotalFisc(CarregarEntidade<ITotalFisc>("TotalFisc", *t));
    }
    return produto;
}

std::map<int, std::shared_ptr<IProduto>> TProdutoDao::CarregarVarios(const std::vector<int>& ids) {
    std::map<int, std::shared_ptr<IProduto>> produtos;
    const std::vector<int> unicos = [&] {
        std::set<int> s(ids.begin(), ids.end());
        return std::vector<int>(s.begin(), s.end());
    }();
    if (unicos.empty()) return produtos;
    const std::string lista = "(" + ParametrosEmLista(unicos.size()) + ")";
    auto dados = dmGerente().AbreDataSetLocal(
        kSelectProduto + " and produto.produto_id in " + lista, Valores(unicos));
    std::set<std::string> totalizadores;
    for (auto& p : CarregarEntidades<IProduto>("Produto", *dados)) {
        if (!p->GetCodTotalFisc().empty()) totalizadores.insert(p->GetCodTotalFisc());
        produtos[p->GetProduto_Id()] = p;
    }
    if (produtos.empty()) return produtos;

    auto barras = dmGerente().AbreDataSetLocal(kSelectBarras + " and produto_id in " + lista,
                                               Valores(unicos));
    for (auto& b : CarregarEntidades<IProdutoBarras>("ProdutoBarras", *barras))
        if (auto it = produtos.find(b->GetProdutoId()); it != produtos.end())
            it->second->GetBarrasList()->Add(b);

    if (!totalizadores.empty()) {
        const ListaParametros codigos(totalizadores.begin(), totalizadores.end());
        auto t = dmGerente().AbreDataSetLocal(
            kSelectTotalFisc + " where totalizador in (" + ParametrosEmLista(codigos.size()) + ")",
            codigos);
        std::map<std::string, std::shared_ptr<ITotalFisc>> porCodigo;
        for (auto& tf : CarregarEntidades<ITotalFisc>("TotalFisc", *t))
            porCodigo.emplace(tf->GetTotalizador(), tf);  // the first row of a code wins
        for (auto& [id, p] : produtos)
            if (auto it = porCodigo.find(p->GetCodTotalFisc()); it != porCodigo.end())
                p->SetTotalFisc(it->second);
    }
    return produtos;
}

void TProdutoBarrasDao::Carregar(IProduto& produto) {
    auto dados = dmGerente().AbreDataSetLocal(kSelectBarras + " and produto_id = :pid",
                                              {produto.GetProduto_Id()});
    AcrescentarEntidades(*produto.GetBarrasList(), "ProdutoBarras", *dados);
}

}  // namespace zel
