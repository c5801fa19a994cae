#include "branch/filial_config_nfe_helper.h"

#include "branch/filial_config_nfe_dao.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {
namespace {

int FilialLogica() {
    return Variant(TConfigSistemaZEL::CodLogica()).AsInteger();
}

}  // namespace

std::shared_ptr<IFilialConfigNFe> TFilialConfigNFeHelper::CriarDasColunasAntigas(int filialId) {
    static const std::string sql =
        "select f.filial_id, f.nfe_tp_amb as ambiente_nfe, fcf.num_nota_homolog,"
        " case when f.versao_nfe = '3' then '3.10' else '2.00' end as versao_nfe,"
        " f.tipo_danfe, f.aguardar_ret_nfe, f.imprimir_pmc_danfe,"
        " f.nfe_amb_conting as contingencia_scan, 'N' as contingencia_svc,"
        " f.tempo_aguardar_ret_nfe, f.frase_nfe,"
        " coalesce(fcf.habilitar_manif_dest, 'N') as habilitar_manif_dest,"
        " coalesce(fcf.nfe_nome_filial, '') as tipo_nome_filial,"
        " 30 as qtd_dias_aviso_venc_certif, 'S' as enviar_nfe_modo_sincrono,"
        " f.imp_danfe_alfabetica, 'N' as ident_contador, 'N' as enviar_cest,"
        " 'N' as bloq_vnd_cnpj_rem_dest_igual"
        " from filial f left join filial_config_fiscais fcf on fcf.filial_id = f.filial_id"
        " where f.filial_id = :fid";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    if (auto config = CarregarEntidade<IFilialConfigNFe>("FilialConfigNFe", *dados)) {
        config->SetIsPersistent(false);
        return config;
    }
    auto config = Cast<IFilialConfigNFe>(TFactory::CreateEntity("FilialConfigNFe"));
    config->SetFilialId(filialId);
    config->SetContingenciaSvc(false);
    config->SetQtdDiasAvisoVencCertif(30);
    config->SetEnviarNFeModoSincrono(true);
    return config;
}

TVersaoNFe TFilialConfigNFeHelper::VersaoNFeFilialLogica() {
    return TFilialConfigNFeDao::Carregar(FilialLogica(), false)->GetVersaoNFe();
}

int TFilialConfigNFeHelper::TipoNomeFilialLogica() {
    return TFilialConfigNFeDao::Carregar(FilialLogica(), false)->GetTipoNomeFilial();
}

}  // namespace zel
