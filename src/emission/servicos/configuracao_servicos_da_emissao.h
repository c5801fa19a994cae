#pragma once

#include <memory>

#include "branch/config_emissao_digital_componente_intf.h"
#include "emission/servicos/configuracao_servicos_nfce.h"

namespace zel {

// The branch's emission configuration as the NFC-e services read it.
class ConfiguracaoServicosDaEmissao : public ConfiguracaoServicosNFCe {
  public:
    explicit ConfiguracaoServicosDaEmissao(
        std::shared_ptr<const IConfigEmissaoDigitalComponente> config)
        : config_(std::move(config)) {}

    std::string WebService() const override { return config_->GetWebService(); }
    std::string CodigoUF() const override { return config_->GetCodigoUF(); }
    std::string CNPJ() const override { return config_->GetCNPJ(); }
    std::string FraseSeguranca() const override { return config_->GetFraseSeguranca(); }
    bool Homologacao() const override {
        const auto nfce = config_->GetConfigNFCe();
        return nfce && nfce->GetHomologacao();
    }
    std::string CertificadoTexto() const override { return config_->CertificadoTexto(); }

  private:
    std::shared_ptr<const IConfigEmissaoDigitalComponente> config_;
};

}  // namespace zel
