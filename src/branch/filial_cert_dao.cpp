#include "branch/filial_cert_dao.h"

#include "branch/filial_cert.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<IFilialCert> TFilialCertDao::Carregar(int filialId) {
    static const std::string sql = "select " + ColunasMapeadas(TFilialCert::StaticProperties()) +
                                   " from filial_cert where apagado = \"N\" AND filial_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    return CarregarEntidade<IFilialCert>("FilialCert", *dados);
}

}  // namespace zel
