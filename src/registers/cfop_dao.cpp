#include "registers/cfop_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {
namespace {

const std::string kSelect =
    "select\r\n cfop_id,\r\n codigo,\r\n descricao,\r\n aplicacao,\r\n operacao_nota\r\n"
    "from\r\n cfop\r\nwhere\r\n apagado <> \"S\"\r\n";

}  // namespace

std::shared_ptr<ICFOP> TCFOPDao::ObterPorId(int cfopId) {
    auto dados = dmGerente().AbreDataSetLocal(kSelect + " and cfop_id = :cid", {cfopId});
    return CarregarEntidade<ICFOP>("CFOP", *dados);
}

std::shared_ptr<ICFOP> TCFOPDao::ObterPorCodigo(const std::string& codigo) {
    auto dados = dmGerente().AbreDataSetLocal(kSelect + " and codigo = :cod", {codigo});
    return CarregarEntidade<ICFOP>("CFOP", *dados);
}

}  // namespace zel
