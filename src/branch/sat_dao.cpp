#include "branch/sat_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<ISAT> TSATDao::Carregar(int satId) {
    static const std::string sql =
        "select sat_id, numero_serie, descricao from sat where apagado <> \"S\" AND sat_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {satId});
    return CarregarEntidade<ISAT>("SAT", *dados);
}

}  // namespace zel
