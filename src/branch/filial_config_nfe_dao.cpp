#include "branch/filial_config_nfe_dao.h"

#include "branch/filial_config_nfe.h"
#include "branch/filial_config_nfe_helper.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {
namespace {

std::string SN(bool valor) {
    return valor ? "S" : "N";
}

}  // namespace

std::shared_ptr<IFilialConfigNFe> TFilialConfigNFeDao::Carregar(int filialId,
                                                                bool usarFilialInformada) {
    static const std::string sql = "select " +
                                   ColunasMapeadas(TFilialConfigNFe::StaticProperties()) +
                                   " from filial_config_nfe where apagado = \"N\""
                                   " AND filial_id = :p1";
    auto dados = dmGerente().AbreDataSetLocal(sql, {filialId});
    if (auto config = CarregarEntidade<IFilialConfigNFe>("FilialConfigNFe", *dados)) return config;
    const int filial =
        usarFilialInformada ? filialId : Variant(TConfigSistemaZEL::CodLogica()).AsInteger();
    auto config = TFilialConfigNFeHelper::CriarDasColunasAntigas(filial);
    config->SetIsPersistent(Gravar(*config));
    return config;
}

bool TFilialConfigNFeDao::Gravar(const IFilialConfigNFe& c) {
    try {
        const bool existe = dmGerente().ExisteRegistro(
            " select filial_id from filial_config_nfe where filial_id = :fid ", {c.GetFilialId()});
        TSqlMount sql(existe ? TSqlMount::Update : TSqlMount::Insert, "filial_config_nfe");
        if (!existe) sql.AddInteger("filial_id", c.GetFilialId());
        sql.AddInteger("ambiente_nfe", c.GetAmbienteNFe());
        sql.AddInteger("num_nota_homolog", c.GetNumNotaHomolog());
        sql.AddString("versao_nfe", c.GetVersaoNFe() == TVersaoNFe::vn310 ? "3.10" : "2.00");
        sql.AddInteger("tipo_danfe", c.GetTipoDanfe());
        sql.AddString("aguardar_ret_nfe", SN(c.GetAguardarRetNFe()));
        sql.AddString("imprimir_pmc_danfe", SN(c.GetImprimirPMCDanfe()));
        sql.AddString("contingencia_scan", SN(c.GetContingenciaScan()));
        sql.AddString("contingencia_svc", SN(c.GetContingenciaSvc()));
        sql.AddInteger("tempo_aguardar_ret_nfe", c.GetTempoAguardarRetNFe());
        sql.AddString("frase_nfe", c.GetFraseNFe());
        sql.AddString("habilitar_manif_dest", SN(c.GetHabilitarManifDest()));
        sql.AddInteger("tipo_nome_filial", c.GetTipoNomeFilial());
        sql.AddInteger("qtd_dias_aviso_venc_certif", c.GetQtdDiasAvisoVencCertif());
        sql.AddString("enviar_nfe_modo_sincrono", SN(c.GetEnviarNFeModoSincrono()));
        sql.AddString("imp_danfe_alfabetica", SN(c.GetImpDanfeAlfabetica()));
        sql.AddString("ident_contador", SN(c.GetIdentContador()));
        sql.AddString("apagado", "N");
        sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
        sql.AddString("enviar_cest", SN(c.GetEnviarCest()));
        sql.AddString("bloq_vnd_cnpj_rem_dest_igual", SN(c.GetBloqVndCnpjRemDestIgual()));
        if (existe) {
            sql.SetSqlWhere("where filial_id = :fid");
            sql.AddWhereValue("fid", c.GetFilialId());
        }
        return dmGerente().ExecSqlMountLocal(sql) == 1;
    } catch (const std::exception&) {
        // The caller keeps its object; a failed write is only "not saved".
        return false;
    }
}

}  // namespace zel
