#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/config_emissao_digital_nfce_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// The NFC-e part of the values handed to the signing component.
class TConfigEmissaoDigitalNFCe : public Entity<TConfigEmissaoDigitalNFCe>,
                                  public virtual IConfigEmissaoDigitalNFCe {
  public:
    static constexpr std::string_view kClassName = "TConfigEmissaoDigitalNFCe";
    static void DeclareProperties(PropertyTable<TConfigEmissaoDigitalNFCe>& p) {
        p.Add("Homologacao", &TConfigEmissaoDigitalNFCe::FHomologacao);
    }

    bool GetHomologacao() const override { return FHomologacao; }
    void SetHomologacao(bool value) override { FHomologacao = value; }

  private:
    bool FHomologacao = false;
};

}  // namespace zel
