#include "nfce_xml/gera_nfe_dao.h"

#include "branch/filial_config_nfe_dao.h"
#include "framework/core/variant.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/nfe_util_helper.h"

namespace zel {

TDadosNFe TGeraNFeDao::CarregarDadosNFe() {
    const int filialId = Variant(TConfigSistemaZEL::CodLogica()).AsInteger();
    const auto config = TFilialConfigNFeDao::Carregar(filialId, false);
    TDadosNFe d;
    switch (config->GetVersaoNFe()) {
        case TVersaoNFe::vn200:
            d.Versao = 2;
            break;
        case TVersaoNFe::vn310:
            d.Versao = 3;
            break;
        default:
            d.Versao = 0;
    }
    d.Ambiente = static_cast<std::uint8_t>(config->GetAmbienteNFe());
    if (config->GetContingenciaSvc()) {
        const std::string uf =
            dmGerente()
                .ExecuteScalarParamsDef(" select uf from filial where filial_id = :fid ", Variant(),
                                        {Variant(config->GetFilialId())})
                .AsString();
        const std::string ws =
            TNFeUtilHelper::ObterWebService(*config, TTipoServicoNFe::EmissaoNfe, uf);
        d.TipoEmissao = ws == "SVC-AN" ? 6 : ws == "SVC-RS" ? 7 : 0;
    } else {
        d.TipoEmissao = config->GetContingenciaScan() ? 3 : 1;
    }
    if (d.TipoEmissao == 3 || d.TipoEmissao == 6 || d.TipoEmissao == 7) {
        const Variant inicio = dmGerente().ExecuteScalarParamsDef(
            "select inicio from nfe_periodo_conting where finalizado = \"N\" order by inicio desc ",
            Variant(), {});
        if (!inicio.IsNull()) d.InicioContingencia = inicio.AsDateTime();
    }
    d.Frase = config->GetFraseNFe();
    d.AutorizarContador = config->GetIdentContador();
    return d;
}

}  // namespace zel
