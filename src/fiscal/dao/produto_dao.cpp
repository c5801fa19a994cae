#include "fiscal/dao/produto_dao.h"

#include <set>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/consultas_nota.h"
#include "fiscal/produto_barras_intf.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

using namespace consultas_nota;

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
        auto t = dmGerente().AbreDataSetLocal(SelectTotalFisc() + " where totalizador = :t",
                                              {produto->GetCodTotalFisc()});
        produto->SetTotalFisc(CarregarEntidade<ITotalFisc>("TotalFisc", *t));
    }
    return produto;
}

std::map<int, std::shared_ptr<IProduto>> TProdutoDao::CarregarVarios(const std::vector<int>& ids,
                                                                     const CargaDocumento* carga,
                                                                     int filialId) {
    using L = CargaDocumento::Leitura;
    std::map<int, std::shared_ptr<IProduto>> produtos;
    const std::vector<int> unicos = [&] {
        std::set<int> s(ids.begin(), ids.end());
        return std::vector<int>(s.begin(), s.end());
    }();
    if (unicos.empty()) return produtos;
    const std::string lista = "(" + ParametrosEmLista(unicos.size()) + ")";
    auto antecipadas = [&](L leitura, const auto& chaves) {
        return carga ? carga->Antecipadas(leitura, filialId, chaves) : nullptr;
    };
    auto dados = antecipadas(L::Produtos, unicos);
    if (!dados)
        dados = dmGerente().AbreDataSetLocal(kSelectProduto + " and produto.produto_id in " + lista,
                                             Valores(unicos));
    std::set<std::string> totalizadores;
    for (auto& p : CarregarEntidades<IProduto>("Produto", *dados)) {
        if (!p->GetCodTotalFisc().empty()) totalizadores.insert(p->GetCodTotalFisc());
        produtos[p->GetProduto_Id()] = p;
    }
    if (produtos.empty()) return produtos;

    auto barras = antecipadas(L::Barras, unicos);
    if (!barras)
        barras = dmGerente().AbreDataSetLocal(kSelectBarras + " and produto_id in " + lista,
                                              Valores(unicos));
    for (auto& b : CarregarEntidades<IProdutoBarras>("ProdutoBarras", *barras))
        if (auto it = produtos.find(b->GetProdutoId()); it != produtos.end())
            it->second->GetBarrasList()->Add(b);

    if (!totalizadores.empty()) {
        const ListaParametros codigos(totalizadores.begin(), totalizadores.end());
        auto t = antecipadas(L::Totalizadores,
                             std::vector<std::string>(totalizadores.begin(), totalizadores.end()));
        if (!t)
            t = dmGerente().AbreDataSetLocal(SelectTotalFisc() + " where totalizador in (" +
                                                 ParametrosEmLista(codigos.size()) + ")",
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
