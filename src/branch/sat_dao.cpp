#include "branch/sat_dao.h"

#include "branch/sat.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<ISAT> TSATDao::Carregar(int satId) {
    static const std::string sql = "select " + ColunasMapeadas(TSAT::StaticProperties()) +
                                   " from sat where apagado <> \"S\" AND sat_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {satId});
    return CarregarEntidade<ISAT>("SAT", *dados);
}

}  // namespace zel
