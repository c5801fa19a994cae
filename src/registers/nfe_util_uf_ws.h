#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/nfe_util_uf_ws_intf.h"

namespace zel {

// The SEFAZ authoriser identifiers that serve one state (nfe_util_uf_ws).
class TNFeUtilUFWS : public Entity<TNFeUtilUFWS>, public virtual INFeUtilUFWS {
  public:
    static constexpr std::string_view kClassName = "TNFeUtilUFWS";
    static void DeclareProperties(PropertyTable<TNFeUtilUFWS>& p) {
        p.Add("Uf", &TNFeUtilUFWS::FUf).Coluna("uf");
        p.Add("WsContingenciaScan", &TNFeUtilUFWS::FWsContingenciaScan)
            .Coluna("ws_contingencia_scan");
        p.Add("WsContingenciaSvc", &TNFeUtilUFWS::FWsContingenciaSvc).Coluna("ws_contingencia_svc");
        p.Add("WsEmissaoCce", &TNFeUtilUFWS::FWsEmissaoCce).Coluna("ws_emissao_cce");
        p.Add("WsEmissaoManifDest", &TNFeUtilUFWS::FWsEmissaoManifDest)
            .Coluna("ws_emissao_manif_dest");
        p.Add("WsEmissaoNfce", &TNFeUtilUFWS::FWsEmissaoNfce).Coluna("ws_emissao_nfce");
        p.Add("WsEmissaoNfe", &TNFeUtilUFWS::FWsEmissaoNfe).Coluna("ws_emissao_nfe");
        p.Add("WsInutilizacaoNumeroNfe", &TNFeUtilUFWS::FWsInutilizacaoNumeroNfe)
            .Coluna("ws_inutilizacao_numero_nfe");
    }

    std::string GetUf() const override { return FUf; }
    std::string GetWsContingenciaScan() const override { return FWsContingenciaScan; }
    std::string GetWsContingenciaSvc() const override { return FWsContingenciaSvc; }
    std::string GetWsEmissaoCce() const override { return FWsEmissaoCce; }
    std::string GetWsEmissaoManifDest() const override { return FWsEmissaoManifDest; }
    std::string GetWsEmissaoNfce() const override { return FWsEmissaoNfce; }
    std::string GetWsEmissaoNfe() const override { return FWsEmissaoNfe; }
    std::string GetWsInutilizacaoNumeroNfe() const override { return FWsInutilizacaoNumeroNfe; }
    void SetUf(std::string value) override { FUf = std::move(value); }
    void SetWsContingenciaScan(std::string value) override {
        FWsContingenciaScan = std::move(value);
    }
    void SetWsContingenciaSvc(std::string value) override { FWsContingenciaSvc = std::move(value); }
    void SetWsEmissaoCce(std::string value) override { FWsEmissaoCce = std::move(value); }
    void SetWsEmissaoManifDest(std::string value) override {
        FWsEmissaoManifDest = std::move(value);
    }
    void SetWsEmissaoNfce(std::string value) override { FWsEmissaoNfce = std::move(value); }
    void SetWsEmissaoNfe(std::string value) override { FWsEmissaoNfe = std::move(value); }
    void SetWsInutilizacaoNumeroNfe(std::string value) override {
        FWsInutilizacaoNumeroNfe = std::move(value);
    }

  private:
    std::string FUf;
    std::string FWsContingenciaScan;
    std::string FWsContingenciaSvc;
    std::string FWsEmissaoCce;
    std::string FWsEmissaoManifDest;
    std::string FWsEmissaoNfce;
    std::string FWsEmissaoNfe;
    std::string FWsInutilizacaoNumeroNfe;
};

}  // namespace zel
