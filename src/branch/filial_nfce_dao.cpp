#include "branch/filial_nfce_dao.h"

#include "branch/filial_nfce.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<IFilialNFCe> TFilialNFCeDao::Carregar(int filialId) {
    static const std::string sql =
        "select " + ColunasMapeadas(TFilialNFCe::StaticProperties()) +
        " from filial_config_nfce where apagado = \"N\" AND filial_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    return CarregarEntidade<IFilialNFCe>("FilialNFCe", *dados);
}

}  // namespace zel
