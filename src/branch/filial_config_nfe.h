#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/filial_config_nfe_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// A branch's NF-e settings (filial_config_nfe).
class TFilialConfigNFe : public Entity<TFilialConfigNFe>, public virtual IFilialConfigNFe {
  public:
    static constexpr std::string_view kClassName = "TFilialConfigNFe";
    static void DeclareProperties(PropertyTable<TFilialConfigNFe>& p) {
        p.Add("FilialId", &TFilialConfigNFe::FFilialId).Coluna("filial_id");
        p.Add("AmbienteNFe", &TFilialConfigNFe::FAmbienteNFe).Coluna("ambiente_nfe");
        p.Add("NumNotaHomolog", &TFilialConfigNFe::FNumNotaHomolog).Coluna("num_nota_homolog");
        p.Add("VersaoNFe", &TFilialConfigNFe::FVersaoNFe).ColunaCom("versao_nfe", LerVersaoNFe);
        p.Add("TipoDanfe", &TFilialConfigNFe::FTipoDanfe).ColunaCom("tipo_danfe", LerTipoDanfe);
        p.Add("AguardarRetNFe", &TFilialConfigNFe::FAguardarRetNFe)
            .ColunaFlagSN("aguardar_ret_nfe");
        p.Add("ImprimirPMCDanfe", &TFilialConfigNFe::FImprimirPMCDanfe)
            .ColunaFlagSN("imprimir_pmc_danfe");
        p.Add("ContingenciaScan", &TFilialConfigNFe::FContingenciaScan)
            .ColunaFlagSN("contingencia_scan");
        p.Add("ContingenciaSvc", &TFilialConfigNFe::FContingenciaSvc)
            .ColunaFlagSN("contingencia_svc");
        p.Add("TempoAguardarRetNFe", &TFilialConfigNFe::FTempoAguardarRetNFe)
            .Coluna("tempo_aguardar_ret_nfe");
        p.Add("FraseNFe", &TFilialConfigNFe::FFraseNFe).Coluna("frase_nfe");
        p.Add("HabilitarManifDest", &TFilialConfigNFe::FHabilitarManifDest)
            .ColunaFlagSN("habilitar_manif_dest");
        p.Add("TipoNomeFilial", &TFilialConfigNFe::FTipoNomeFilial)
            .ColunaCom("tipo_nome_filial", LerTipoNomeFilial);
        p.Add("QtdDiasAvisoVencCertif", &TFilialConfigNFe::FQtdDiasAvisoVencCertif)
            .Coluna("qtd_dias_aviso_venc_certif");
        p.Add("EnviarNFeModoSincrono", &TFilialConfigNFe::FEnviarNFeModoSincrono)
            .ColunaFlagSN("enviar_nfe_modo_sincrono");
        p.Add("ImpDanfeAlfabetica", &TFilialConfigNFe::FImpDanfeAlfabetica)
            .ColunaFlagSN("imp_danfe_alfabetica");
        p.Add("IdentContador", &TFilialConfigNFe::FIdentContador).ColunaFlagSN("ident_contador");
        p.Add("EnviarCest", &TFilialConfigNFe::FEnviarCest).ColunaFlagSN("enviar_cest");
        p.Add("BloqVndCnpjRemDestIgual", &TFilialConfigNFe::FBloqVndCnpjRemDestIgual)
            .ColunaFlagSN("bloq_vnd_cnpj_rem_dest_igual");
    }

    int GetFilialId() const override { return FFilialId; }
    int GetAmbienteNFe() const override { return FAmbienteNFe; }
    int GetNumNotaHomolog() const override { return FNumNotaHomolog; }
    TVersaoNFe GetVersaoNFe() const override { return FVersaoNFe; }
    int GetTipoDanfe() const override { return FTipoDanfe; }
    bool GetAguardarRetNFe() const override { return FAguardarRetNFe; }
    bool GetImprimirPMCDanfe() const override { return FImprimirPMCDanfe; }
    bool GetContingenciaScan() const override { return FContingenciaScan; }
    bool GetContingenciaSvc() const override { return FContingenciaSvc; }
    int GetTempoAguardarRetNFe() const override { return FTempoAguardarRetNFe; }
    std::string GetFraseNFe() const override { return FFraseNFe; }
    bool GetHabilitarManifDest() const override { return FHabilitarManifDest; }
    int GetTipoNomeFilial() const override { return FTipoNomeFilial; }
    int GetQtdDiasAvisoVencCertif() const override { return FQtdDiasAvisoVencCertif; }
    bool GetEnviarNFeModoSincrono() const override { return FEnviarNFeModoSincrono; }
    bool GetImpDanfeAlfabetica() const override { return FImpDanfeAlfabetica; }
    bool GetIdentContador() const override { return FIdentContador; }
    bool GetEnviarCest() const override { return FEnviarCest; }
    bool GetBloqVndCnpjRemDestIgual() const override { return FBloqVndCnpjRemDestIgual; }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetAmbienteNFe(int value) override { FAmbienteNFe = value; }
    void SetNumNotaHomolog(int value) override { FNumNotaHomolog = value; }
    void SetVersaoNFe(TVersaoNFe value) override { FVersaoNFe = value; }
    void SetTipoDanfe(int value) override { FTipoDanfe = value; }
    void SetAguardarRetNFe(bool value) override { FAguardarRetNFe = value; }
    void SetImprimirPMCDanfe(bool value) override { FImprimirPMCDanfe = value; }
    void SetContingenciaScan(bool value) override { FContingenciaScan = value; }
    void SetContingenciaSvc(bool value) override { FContingenciaSvc = value; }
    void SetTempoAguardarRetNFe(int value) override { FTempoAguardarRetNFe = value; }
    void SetFraseNFe(std::string value) override { FFraseNFe = std::move(value); }
    void SetHabilitarManifDest(bool value) override { FHabilitarManifDest = value; }
    void SetTipoNomeFilial(int value) override { FTipoNomeFilial = value; }
    void SetQtdDiasAvisoVencCertif(int value) override { FQtdDiasAvisoVencCertif = value; }
    void SetEnviarNFeModoSincrono(bool value) override { FEnviarNFeModoSincrono = value; }
    void SetImpDanfeAlfabetica(bool value) override { FImpDanfeAlfabetica = value; }
    void SetIdentContador(bool value) override { FIdentContador = value; }
    void SetEnviarCest(bool value) override { FEnviarCest = value; }
    void SetBloqVndCnpjRemDestIgual(bool value) override { FBloqVndCnpjRemDestIgual = value; }
    // "3.10" vn310; any other text vn200.
    static TVersaoNFe LerVersaoNFe(const std::optional<std::string>& celula);
    // 1 or 2; any other value reads as 1.
    static int LerTipoDanfe(const std::optional<std::string>& celula);
    // 0 or 1; any other value reads as 0.
    static int LerTipoNomeFilial(const std::optional<std::string>& celula);

  private:
    int FFilialId = 0;
    int FAmbienteNFe = 0;
    int FNumNotaHomolog = 0;
    TVersaoNFe FVersaoNFe = TVersaoNFe{};
    int FTipoDanfe = 1;
    bool FAguardarRetNFe = false;
    bool FImprimirPMCDanfe = false;
    bool FContingenciaScan = false;
    bool FContingenciaSvc = false;
    int FTempoAguardarRetNFe = 0;
    std::string FFraseNFe;
    bool FHabilitarManifDest = false;
    int FTipoNomeFilial = 0;
    int FQtdDiasAvisoVencCertif = 0;
    bool FEnviarNFeModoSincrono = false;
    bool FImpDanfeAlfabetica = false;
    bool FIdentContador = false;
    bool FEnviarCest = false;
    bool FBloqVndCnpjRemDestIgual = false;
};

}  // namespace zel
