#include "branch/filial_nfce_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

std::shared_ptr<IFilialNFCe> TFilialNFCeDao::Carregar(int filialId) {
    static const std::string sql =
        "select filial_id, uf_perm_danfe_por_msg_eletr, uf_perm_danfe_sem_det_venda,"
        " opcoes_impressao_danfe, visualizar_danfe, permite_emis_nfce_conjugada,"
        " valor_maximo_nfce_sem_id_cons, valor_maximo_nfce, uf_exige_env_forma_pagamento,"
        " ident_ambiente, ident_csc, csc, ident_csc_homolog, csc_homolog, senha_contingencia,"
        " validacao_venda_balcao, quantidade_dias_notificacao, caminho_copia_seguranca,"
        " frase_seguranca, conting_por_tempo_limite, segundos_limite_conting,"
        " restaurar_online_automatic, minutos_restaurar_online, reimpressao_vinculado,"
        " uf_aceita_csosn400, uf_aceita_csosn900, imp_desconto_nfce"
        " from filial_config_nfce where apagado = \"N\" AND filial_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    return CarregarEntidade<IFilialNFCe>("FilialNFCe", *dados);
}

}  // namespace zel
