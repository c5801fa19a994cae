#include "registers/nfe_util_uf_ws_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<INFeUtilUFWS> TNFeUtilUFWSDao::Carregar(const std::string& uf) {
    static const std::string sql =
        " SELECT   uf,   ws_emissao_nfe,   ws_emissao_nfce,   ws_emissao_manif_dest,"
        "   ws_emissao_cce,   ws_contingencia_scan,   ws_contingencia_svc,"
        "   ws_inutilizacao_numero_nfe  FROM   nfe_util_uf_ws  WHERE   apagado = \"N\" "
        " AND uf = :uf";
    auto dados = dmGerente().AbreDataSetLocal(sql, {uf});
    return CarregarEntidade<INFeUtilUFWS>("NFeUtilUFWS", *dados);
}

}  // namespace zel
