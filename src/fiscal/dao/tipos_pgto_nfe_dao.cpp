#include "fiscal/dao/tipos_pgto_nfe_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<ITiposPgtoNFe> TTiposPgtoNFeDao::Carregar(int id) {
    static const std::string sql =
        std::string(
            " SELECT    tipospgto_nfe_id,    cod_meio_pgto,    descricao  FROM    "
            "tipospgto_nfe ") +
        "WHERE tipospgto_nfe_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {id});
    return CarregarEntidade<ITiposPgtoNFe>("TiposPgtoNFe", *dados);
}

}  // namespace zel
