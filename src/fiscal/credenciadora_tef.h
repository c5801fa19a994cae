#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fiscal/credenciadora_tef_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// solucao_tef_id: 1 D-TEF, 2 SiTef, 3 PayGo, anything else "other".
TTipoSolucaoTef SolucaoTefDoCodigo(const std::optional<std::string>& codigo);
// status_credenc_tef: the value of that ordinal; a number outside the
// enumeration reads as sctNaoDefinida rather than failing the document's load.
TStatusCredenciadoraTEF StatusCredenciadoraDoCodigo(const std::optional<std::string>& codigo);

class TCredenciadoraTEF : public Entity<TCredenciadoraTEF>, public virtual ICredenciadoraTEF {
  public:
    static constexpr std::string_view kClassName = "TCredenciadoraTEF";
    static void DeclareProperties(PropertyTable<TCredenciadoraTEF>& p) {
        p.Add("SolucaoTef", &TCredenciadoraTEF::GetSolucaoTef, &TCredenciadoraTEF::SetSolucaoTef)
            .ColunaCom("solucao_tef_id", SolucaoTefDoCodigo);
        p.Add("CredencTefId", &TCredenciadoraTEF::GetCredencTefId,
              &TCredenciadoraTEF::SetCredencTefId)
            .Coluna("credenc_tef_id");
        p.Add("Status", &TCredenciadoraTEF::GetStatus, &TCredenciadoraTEF::SetStatus)
            .ColunaCom("status_credenc_tef", StatusCredenciadoraDoCodigo);
        p.Add("CNPJ", &TCredenciadoraTEF::GetCNPJ, &TCredenciadoraTEF::SetCNPJ)
            .Coluna("cnpj_credenciadora");
    }

    TTipoSolucaoTef GetSolucaoTef() const override { return FSolucaoTef; }
    void SetSolucaoTef(TTipoSolucaoTef value) override { FSolucaoTef = value; }
    int GetCredencTefId() const override { return FCredencTefId; }
    void SetCredencTefId(int value) override { FCredencTefId = value; }
    TStatusCredenciadoraTEF GetStatus() const override { return FStatus; }
    void SetStatus(TStatusCredenciadoraTEF value) override { FStatus = value; }
    std::string GetCNPJ() const override { return FCNPJ; }
    void SetCNPJ(std::string value) override { FCNPJ = std::move(value); }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    TTipoSolucaoTef FSolucaoTef = TTipoSolucaoTef::stOutros;
    int FCredencTefId = 0;
    TStatusCredenciadoraTEF FStatus = TStatusCredenciadoraTEF::sctNaoDefinida;
    std::string FCNPJ;
};

}  // namespace zel
