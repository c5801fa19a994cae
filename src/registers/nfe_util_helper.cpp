#include "registers/nfe_util_helper.h"

#include "registers/nfe_util_uf_ws_dao.h"

namespace zel {

std::string TNFeUtilHelper::ObterWebService(const IConfigWebService& config, int tipoServico,
                                            const std::string& uf) {
    int tipo = tipoServico;
    if (tipo != static_cast<int>(TTipoServicoNFe::InutilizacaoNumero)) {
        if (config.GetContingenciaSvc())
            tipo = static_cast<int>(TTipoServicoNFe::ContingenciaSvc);
        else if (config.GetContingenciaScan())
            tipo = static_cast<int>(TTipoServicoNFe::ContingenciaScan);
    }
    const auto ws = TNFeUtilUFWSDao::Carregar(uf);
    if (!ws) return {};
    std::string id;
    switch (static_cast<TTipoServicoNFe>(tipo)) {
        case TTipoServicoNFe::EmissaoNfe:
            id = ws->GetWsEmissaoNfe();
            break;
        case TTipoServicoNFe::EmissaoNfce:
            id = ws->GetWsEmissaoNfce();
            break;
        case TTipoServicoNFe::ContingenciaScan:
            id = ws->GetWsContingenciaScan();
            break;
        case TTipoServicoNFe::ContingenciaSvc:
            id = ws->GetWsContingenciaSvc();
            break;
        case TTipoServicoNFe::ManifestacaoDestinatario:
            id = ws->GetWsEmissaoManifDest();
            break;
        case TTipoServicoNFe::CartaCorrecao:
            id = ws->GetWsEmissaoCce();
            break;
        case TTipoServicoNFe::InutilizacaoNumero:
            id = ws->GetWsInutilizacaoNumeroNfe();
            break;
        default:
            return {};
    }
    if ((id == "SP" || id == "PR" || id == "BA") && config.GetVersaoNFe() == TVersaoNFe::vn310)
        id += "3";
    return id;
}

}  // namespace zel
