#include "branch/filial_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/cidade_ibge_dao.h"
#include "registers/uf.h"

namespace zel {

std::shared_ptr<IFilial> TFilialDao::Carregar(int filialId) {
    static const std::string sql =
        "select filial_id, vender_lotes_recentes, vender_lotes_recentes_cont, lote_manualmente,"
        " lote_manualmente_cont, nome, ender, numero, bairro, cidade, uf, cep, cgc, inscr,"
        " telefone, fax, cidade_id, nfe_tp_amb, versao_nfe, nfe_amb_conting, aguardar_ret_nfe,"
        " cod_regime_tribut, aliq_pis, aliq_cofins, imp_transf, tempo_aguardar_ret_nfe,"
        " imprimir_pmc_danfe, tipo_danfe, inscr_municipal, ind_perfil, reduz, nome_cont,"
        " cpf_cont, crc_cont, cnpj_cont, cep_cont, ender_cont, numero_cont, bairro_cont,"
        " telefone_cont, fax_cont, email_cont, cidade_cont, uf_cont, cidade_cont_id,"
        " tipo_filial, codigo_ims, codigo_closeup, email_nfe, host_email_nfe, senha_email_nfe,"
        " porta_email_nfe, utiliza_ssl_tls, escritorio, cod_inc_trib, ind_apro_cred,"
        " ind_reg_cum, financeiro, relreceberunificado, tipo_receber, ext_juros, salto,"
        " viasrecibo, imp_recibo, psi_nomest"
        " from filial where apagado <> \"S\""
        " and filial_id = :fid";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    auto filial = CarregarEntidade<IFilial>("Filial", *dados);
    if (!filial) return nullptr;

    if (const int cidade = dados->AsInteger("cidade_id"); cidade != 0) {
        filial->SetCidadeIBGE(TCidadeIBGEDao::ObterPorId(cidade));
    } else {
        // The stored state text, not the getter (which would answer the city's).
        const std::string uf = dados->AsString("uf");
        filial->SetCidadeIBGE(
            TCidadeIBGEDao::ObterPorCodigoUfNome(TUf::CodigoUF(uf), filial->GetCidade()));
        if (filial->GetCidadeIBGE()) AtualizarCidade(*filial);
    }
    if (const int cidadeCont = dados->AsInteger("cidade_cont_id"); cidadeCont != 0)
        filial->SetCidadeContIBGE(TCidadeIBGEDao::ObterPorId(cidadeCont));
    return filial;
}

void TFilialDao::AtualizarCidade(const IFilial& filial) {
    if (!filial.GetCidadeIBGE()) return;
    TSqlMount sql(TSqlMount::Update, "filial");
    sql.AddInteger("cidade_id", filial.GetCidadeIBGE()->GetCidadeId());
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere("where filial_id = :fid");
    sql.AddWhereValue("fid", filial.GetFilialId());
    dmGerente().ExecSqlMount(sql);
}

}  // namespace zel
