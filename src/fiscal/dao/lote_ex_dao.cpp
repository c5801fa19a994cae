#include "fiscal/dao/lote_ex_dao.h"

#include <set>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/produto_dao.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<ILoteEx> TLoteExDao::Carregar(int loteId, int filialId) {
    static const std::string sql = std::string("select lote_novo.* from lote_novo\r\n") +
                                   " where lote_novo.lote_novo_id = :lid and "
                                   "lote_novo.fillogica_id = :fid";
    auto dados = dmGerente().AbreQueryLocalParams(sql, {loteId, filialId});
    auto lote = CarregarEntidade<ILoteEx>("Lote", *dados);
    if (lote) lote->SetProduto(TProdutoDao::Carregar(lote->GetProdutoId()));
    return lote;
}

std::map<int, std::shared_ptr<ILoteEx>> TLoteExDao::CarregarVarios(const std::vector<int>& ids,
                                                                   int filialId,
                                                                   const CargaDocumento* carga) {
    std::map<int, std::shared_ptr<ILoteEx>> lotes;
    const std::set<int> unicos(ids.begin(), ids.end());
    if (unicos.empty()) return lotes;
    if (auto dados = carga ? carga->Antecipadas(CargaDocumento::Leitura::LotesEstoque, filialId,
                                                std::vector<int>(unicos.begin(), unicos.end()))
                           : nullptr) {
        for (auto& l : CarregarEntidades<ILoteEx>("Lote", *dados))
            lotes.emplace(l->GetLote_Id(), l);
        return lotes;
    }
    ListaParametros valores{filialId};
    valores.insert(valores.end(), unicos.begin(), unicos.end());
    std::string lista;
    for (std::size_t i = 0; i < unicos.size(); ++i)
        lista += (i ? ", :l" : ":l") + std::to_string(i);
    auto dados = dmGerente().AbreQueryLocalParams(
        "select lote_novo.* from lote_novo where lote_novo.fillogica_id = :fid and "
        "lote_novo.lote_novo_id in (" +
            lista + ")",
        valores);
    for (auto& l : CarregarEntidades<ILoteEx>("Lote", *dados)) lotes.emplace(l->GetLote_Id(), l);
    return lotes;
}

}  // namespace zel
