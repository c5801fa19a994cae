#include "branch/caixa_dao.h"

#include "branch/caixa.h"
#include "branch/sat_dao.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<ICaixa> TCaixaDao::Carregar(int filialId, int caixaId) {
    // The mapped columns, and the SAT id the register is then read by.
    static const std::string sql = "select " + ColunasMapeadas(TCaixa::StaticProperties()) +
                                   ", sat_id from caixa"
                                   " where apagado <> \"S\" AND filial_id = :p1 AND caixa_id = :p2";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId, caixaId});
    auto caixa = CarregarEntidade<ICaixa>("Caixa", *dados);
    if (caixa) {
        if (const int sat = dados->AsInteger("sat_id"); sat != 0)
            caixa->SetSAT(TSATDao::Carregar(sat));
    }
    return caixa;
}

}  // namespace zel
