#include "branch/filial_cert_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<IFilialCert> TFilialCertDao::Carregar(int filialId) {
    static const std::string sql =
        "select filial_id, cert_base64, cert_pw, cert_validade, cert_nome_arquivo, cert_cadastro"
        " from filial_cert where apagado = \"N\" AND filial_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    return CarregarEntidade<IFilialCert>("FilialCert", *dados);
}

}  // namespace zel
