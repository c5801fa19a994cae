#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/filial_nfce_intf.h"
#include "branch/segredo.h"
#include "framework/entity/entity.h"

namespace zel {

// A branch's NFC-e settings (filial_config_nfce). The contingency password is held
// deciphered, as the suite uses it, but its XML form shows only a mask.
class TFilialNFCe : public Entity<TFilialNFCe>, public virtual IFilialNFCe {
  public:
    static constexpr std::string_view kClassName = "TFilialNFCe";
    static void DeclareProperties(PropertyTable<TFilialNFCe>& p) {
        p.Add("FilialId", &TFilialNFCe::FFilialId).Coluna("filial_id");
        p.Add("UfPermDanfePorMsgEletr", &TFilialNFCe::FUfPermDanfePorMsgEletr)
            .ColunaFlagSN("uf_perm_danfe_por_msg_eletr");
        p.Add("UfPermDanfeSemDetVenda", &TFilialNFCe::FUfPermDanfeSemDetVenda)
            .ColunaFlagSN("uf_perm_danfe_sem_det_venda");
        p.Add("OpcoesImpressaoDanfe", &TFilialNFCe::FOpcoesImpressaoDanfe)
            .Coluna("opcoes_impressao_danfe");
        p.Add("VisualizarDanfe", &TFilialNFCe::FVisualizarDanfe).ColunaFlagSN("visualizar_danfe");
        p.Add("PermiteEmisNFCeConjugada", &TFilialNFCe::FPermiteEmisNFCeConjugada)
            .ColunaFlagSN("permite_emis_nfce_conjugada");
        p.Add("ValorMaximoNFCeSemIdCons", &TFilialNFCe::FValorMaximoNFCeSemIdCons)
            .Coluna("valor_maximo_nfce_sem_id_cons");
        p.Add("ValorMaximoNFCe", &TFilialNFCe::FValorMaximoNFCe).Coluna("valor_maximo_nfce");
        p.Add("UfExigeEnvFormaPagamento", &TFilialNFCe::FUfExigeEnvFormaPagamento)
            .ColunaFlagSN("uf_exige_env_forma_pagamento");
        p.Add("IdentAmbiente", &TFilialNFCe::FIdentAmbiente).Coluna("ident_ambiente");
        p.Add("IdentCsc", &TFilialNFCe::FIdentCsc).Coluna("ident_csc");
        p.Add("Csc", &TFilialNFCe::FCsc).Coluna("csc");
        p.Add("SenhaContingencia", &LerSegredo<TFilialNFCe, &TFilialNFCe::FSenhaContingencia>,
              &GravarSegredo<TFilialNFCe, &TFilialNFCe::FSenhaContingencia>)
            .ColunaEmbaralhada("senha_contingencia");
        p.Add("ValidacaoVendaBalcao", &TFilialNFCe::FValidacaoVendaBalcao)
            .ColunaCom("validacao_venda_balcao", LerValidacaoVendaBalcao);
        p.Add("QuantidadeDiasNotificacao", &TFilialNFCe::FQuantidadeDiasNotificacao)
            .Coluna("quantidade_dias_notificacao");
        p.Add("IdentCscHomolog", &TFilialNFCe::FIdentCscHomolog).Coluna("ident_csc_homolog");
        p.Add("CscHomolog", &TFilialNFCe::FCscHomolog).Coluna("csc_homolog");
        p.Add("CaminhoCopiaSeguranca", &TFilialNFCe::FCaminhoCopiaSeguranca)
            .ColunaCom("caminho_copia_seguranca", LerCaminhoCopiaSeguranca);
        p.Add("FraseSeguranca", &TFilialNFCe::FFraseSeguranca).Coluna("frase_seguranca");
        p.Add("ContingPorTempoLimite", &TFilialNFCe::FContingPorTempoLimite)
            .ColunaFlagSN("conting_por_tempo_limite");
        p.Add("SegundosLimiteConting", &TFilialNFCe::FSegundosLimiteConting)
            .Coluna("segundos_limite_conting");
        p.Add("RestaurarOnlineAutomatic", &TFilialNFCe::FRestaurarOnlineAutomatic)
            .ColunaFlagSN("restaurar_online_automatic");
        p.Add("MinutosRestaurarOnline", &TFilialNFCe::FMinutosRestaurarOnline)
            .Coluna("minutos_restaurar_online");
        p.Add("ReimpressaoVinculado", &TFilialNFCe::FReimpressaoVinculado)
            .ColunaFlagSN("reimpressao_vinculado");
        p.Add("UfAceitaCsosn400", &TFilialNFCe::FUfAceitaCsosn400)
            .ColunaFlagSN("uf_aceita_csosn400");
        p.Add("UfAceitaCsosn900", &TFilialNFCe::FUfAceitaCsosn900)
            .ColunaFlagSN("uf_aceita_csosn900");
        p.Add("ImpDescontoNFCe", &TFilialNFCe::FImpDescontoNFCe).ColunaFlagSN("imp_desconto_nfce");
    }

    int GetFilialId() const override { return FFilialId; }
    bool GetUfPermDanfePorMsgEletr() const override { return FUfPermDanfePorMsgEletr; }
    bool GetUfPermDanfeSemDetVenda() const override { return FUfPermDanfeSemDetVenda; }
    int GetOpcoesImpressaoDanfe() const override { return FOpcoesImpressaoDanfe; }
    bool GetVisualizarDanfe() const override { return FVisualizarDanfe; }
    bool GetPermiteEmisNFCeConjugada() const override { return FPermiteEmisNFCeConjugada; }
    Currency GetValorMaximoNFCeSemIdCons() const override { return FValorMaximoNFCeSemIdCons; }
    Currency GetValorMaximoNFCe() const override { return FValorMaximoNFCe; }
    bool GetUfExigeEnvFormaPagamento() const override { return FUfExigeEnvFormaPagamento; }
    int GetIdentAmbiente() const override { return FIdentAmbiente; }
    int GetIdentCsc() const override { return FIdentCsc; }
    std::string GetCsc() const override { return FCsc; }
    std::string GetSenhaContingencia() const override { return FSenhaContingencia; }
    int GetValidacaoVendaBalcao() const override { return FValidacaoVendaBalcao; }
    int GetQuantidadeDiasNotificacao() const override { return FQuantidadeDiasNotificacao; }
    int GetIdentCscHomolog() const override { return FIdentCscHomolog; }
    std::string GetCscHomolog() const override { return FCscHomolog; }
    std::string GetCaminhoCopiaSeguranca() const override { return FCaminhoCopiaSeguranca; }
    std::string GetFraseSeguranca() const override { return FFraseSeguranca; }
    bool GetContingPorTempoLimite() const override { return FContingPorTempoLimite; }
    int GetSegundosLimiteConting() const override { return FSegundosLimiteConting; }
    bool GetRestaurarOnlineAutomatic() const override { return FRestaurarOnlineAutomatic; }
    int GetMinutosRestaurarOnline() const override { return FMinutosRestaurarOnline; }
    bool GetReimpressaoVinculado() const override { return FReimpressaoVinculado; }
    bool GetUfAceitaCsosn400() const override { return FUfAceitaCsosn400; }
    bool GetUfAceitaCsosn900() const override { return FUfAceitaCsosn900; }
    bool GetImpDescontoNFCe() const override { return FImpDescontoNFCe; }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetUfPermDanfePorMsgEletr(bool value) override { FUfPermDanfePorMsgEletr = value; }
    void SetUfPermDanfeSemDetVenda(bool value) override { FUfPermDanfeSemDetVenda = value; }
    void SetOpcoesImpressaoDanfe(int value) override { FOpcoesImpressaoDanfe = value; }
    void SetVisualizarDanfe(bool value) override { FVisualizarDanfe = value; }
    void SetPermiteEmisNFCeConjugada(bool value) override { FPermiteEmisNFCeConjugada = value; }
    void SetValorMaximoNFCeSemIdCons(Currency value) override { FValorMaximoNFCeSemIdCons = value; }
    void SetValorMaximoNFCe(Currency value) override { FValorMaximoNFCe = value; }
    void SetUfExigeEnvFormaPagamento(bool value) override { FUfExigeEnvFormaPagamento = value; }
    void SetIdentAmbiente(int value) override { FIdentAmbiente = value; }
    void SetIdentCsc(int value) override { FIdentCsc = value; }
    void SetCsc(std::string value) override { FCsc = std::move(value); }
    void SetSenhaContingencia(std::string value) override { FSenhaContingencia = std::move(value); }
    void SetValidacaoVendaBalcao(int value) override { FValidacaoVendaBalcao = value; }
    void SetQuantidadeDiasNotificacao(int value) override { FQuantidadeDiasNotificacao = value; }
    void SetIdentCscHomolog(int value) override { FIdentCscHomolog = value; }
    void SetCscHomolog(std::string value) override { FCscHomolog = std::move(value); }
    void SetCaminhoCopiaSeguranca(std::string value) override {
        FCaminhoCopiaSeguranca = std::move(value);
    }
    void SetFraseSeguranca(std::string value) override { FFraseSeguranca = std::move(value); }
    void SetContingPorTempoLimite(bool value) override { FContingPorTempoLimite = value; }
    void SetSegundosLimiteConting(int value) override { FSegundosLimiteConting = value; }
    void SetRestaurarOnlineAutomatic(bool value) override { FRestaurarOnlineAutomatic = value; }
    void SetMinutosRestaurarOnline(int value) override { FMinutosRestaurarOnline = value; }
    void SetReimpressaoVinculado(bool value) override { FReimpressaoVinculado = value; }
    void SetUfAceitaCsosn400(bool value) override { FUfAceitaCsosn400 = value; }
    void SetUfAceitaCsosn900(bool value) override { FUfAceitaCsosn900 = value; }
    void SetImpDescontoNFCe(bool value) override { FImpDescontoNFCe = value; }
    bool ValidarSenhaContingencia(const std::string& senha) const override;
    std::shared_ptr<IBaseIntf> Clone() const override {
        return std::make_shared<TFilialNFCe>(*this);
    }

    // "N" 2, "B" 1, anything else 0, ignoring letter case.
    static int LerValidacaoVendaBalcao(const std::optional<std::string>& celula);
    // Empty, or "C:NFCe" whose backslash was lost in storage, is "C:\\NFCe".
    static std::string LerCaminhoCopiaSeguranca(const std::optional<std::string>& celula);

  private:
    int FFilialId = 0;
    bool FUfPermDanfePorMsgEletr = false;
    bool FUfPermDanfeSemDetVenda = false;
    int FOpcoesImpressaoDanfe = 1;
    bool FVisualizarDanfe = true;
    bool FPermiteEmisNFCeConjugada = false;
    Currency FValorMaximoNFCeSemIdCons = Currency::FromInteger(10000);
    Currency FValorMaximoNFCe = Currency::FromInteger(200000);
    bool FUfExigeEnvFormaPagamento = true;
    int FIdentAmbiente = 2;
    int FIdentCsc = 0;
    std::string FCsc;
    std::string FSenhaContingencia;
    int FValidacaoVendaBalcao = 0;
    int FQuantidadeDiasNotificacao = 0;
    int FIdentCscHomolog = 0;
    std::string FCscHomolog;
    std::string FCaminhoCopiaSeguranca;
    std::string FFraseSeguranca;
    bool FContingPorTempoLimite = false;
    int FSegundosLimiteConting = 0;
    bool FRestaurarOnlineAutomatic = false;
    int FMinutosRestaurarOnline = 0;
    bool FReimpressaoVinculado = false;
    bool FUfAceitaCsosn400 = false;
    bool FUfAceitaCsosn900 = false;
    bool FImpDescontoNFCe = false;
};

}  // namespace zel
