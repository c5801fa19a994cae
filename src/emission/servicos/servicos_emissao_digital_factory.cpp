#include "emission/servicos/servicos_emissao_digital_factory.h"

#include "branch/config_emissao_digital_nfce_intf.h"
#include "branch/filial_cert_dao.h"
#include "branch/filial_dao.h"
#include "branch/registrar_filial.h"
#include "framework/core/errors.h"
#include "framework/util/texto.h"
#include "registers/nfe_util_uf_ws_dao.h"
#include "registers/uf.h"

namespace zel {

std::shared_ptr<IServicosEmissaoDigital> TServicosEmissaoDigitalFactory::Criar(
    const std::shared_ptr<IFilialNFCe>& filialNFCe) {
    RegistrarEntidadesFilial();
    if (!filialNFCe)
        throw Exception(
            "A filial não tem configuração de NFC-e: os serviços de emissão não podem ser "
            "criados.");
    const int filialId = filialNFCe->GetFilialId();
    const auto filial = TFilialDao::Carregar(filialId);
    if (!filial)
        throw Exception("A filial " + std::to_string(filialId) +
                        " não foi encontrada: os serviços de emissão não podem ser criados.");

    auto config = Cast<IConfigEmissaoDigitalComponente>(
        TFactory::CreateEntity("ConfigEmissaoDigitalComponente"));
    const std::string uf = filial->GetUf();
    const auto webServices = TNFeUtilUFWSDao::Carregar(uf);
    if (!webServices)
        throw Exception("O estado \"" + uf + "\" da filial " + std::to_string(filialId) +
                        " não tem web services cadastrados (nfe_util_uf_ws): os serviços de "
                        "emissão não podem ser criados.");
    config->SetWebService(webServices->GetWsEmissaoNfce());
    config->SetCodigoUF(std::to_string(TUf::CodigoUF(uf)));
    config->SetCNPJ(ApenasNumeros(filial->GetCgc()));
    config->SetFraseSeguranca(filialNFCe->GetFraseSeguranca());

    auto nfce = Cast<IConfigEmissaoDigitalNFCe>(TFactory::CreateEntity("ConfigEmissaoDigitalNFCe"));
    config->SetConfigNFCe(nfce);
    nfce->SetHomologacao(filialNFCe->GetIdentAmbiente() == 2);
    config->SetCertificado(TFilialCertDao::Carregar(filialId));
    return std::make_shared<TServicosEmissaoDigitalComponente>(std::move(config));
}

}  // namespace zel
