#pragma once

#include <memory>
#include <mutex>

#include "branch/config_emissao_digital_componente_intf.h"
#include "emission/servicos/servicos_nfce.h"

namespace zel {

class IServicosEmissaoDigital : public virtual IBaseIntf {
  public:
    // Made on the first call and kept: every call answers the same object,
    // so one component instance serves the whole run.
    virtual std::shared_ptr<IServicosNFCe> ServicosNFCe() = 0;
};

class TServicosEmissaoDigitalComponente : public Entity<TServicosEmissaoDigitalComponente>,
                                          public virtual IServicosEmissaoDigital {
  public:
    static constexpr std::string_view kClassName = "TServicosEmissaoDigitalComponente";
    static void DeclareProperties(PropertyTable<TServicosEmissaoDigitalComponente>&) {}

    TServicosEmissaoDigitalComponente() = default;
    explicit TServicosEmissaoDigitalComponente(
        std::shared_ptr<IConfigEmissaoDigitalComponente> configuracao)
        : FConfiguracao(std::move(configuracao)) {}

    std::shared_ptr<IServicosNFCe> ServicosNFCe() override;
    const std::shared_ptr<IConfigEmissaoDigitalComponente>& Configuracao() const {
        return FConfiguracao;
    }

  private:
    std::shared_ptr<IConfigEmissaoDigitalComponente> FConfiguracao;
    std::mutex FTrava;
    std::shared_ptr<IServicosNFCe> FServicosNFCe;
};

}  // namespace zel
