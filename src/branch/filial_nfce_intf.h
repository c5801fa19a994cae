#pragma once

#include <memory>
#include <string>

#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"

namespace zel {

class IFilialNFCe : public virtual IBaseIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual bool GetUfPermDanfePorMsgEletr() const = 0;
    virtual bool GetUfPermDanfeSemDetVenda() const = 0;
    virtual int GetOpcoesImpressaoDanfe() const = 0;
    virtual bool GetVisualizarDanfe() const = 0;
    virtual bool GetPermiteEmisNFCeConjugada() const = 0;
    virtual Currency GetValorMaximoNFCeSemIdCons() const = 0;
    virtual Currency GetValorMaximoNFCe() const = 0;
    virtual bool GetUfExigeEnvFormaPagamento() const = 0;
    virtual int GetIdentAmbiente() const = 0;
    virtual int GetIdentCsc() const = 0;
    virtual std::string GetCsc() const = 0;
    virtual std::string GetSenhaContingencia() const = 0;
    virtual int GetValidacaoVendaBalcao() const = 0;
    virtual int GetQuantidadeDiasNotificacao() const = 0;
    virtual int GetIdentCscHomolog() const = 0;
    virtual std::string GetCscHomolog() const = 0;
    virtual std::string GetCaminhoCopiaSeguranca() const = 0;
    virtual std::string GetFraseSeguranca() const = 0;
    virtual bool GetContingPorTempoLimite() const = 0;
    virtual int GetSegundosLimiteConting() const = 0;
    virtual bool GetRestaurarOnlineAutomatic() const = 0;
    virtual int GetMinutosRestaurarOnline() const = 0;
    virtual bool GetReimpressaoVinculado() const = 0;
    virtual bool GetUfAceitaCsosn400() const = 0;
    virtual bool GetUfAceitaCsosn900() const = 0;
    virtual bool GetImpDescontoNFCe() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetUfPermDanfePorMsgEletr(bool value) = 0;
    virtual void SetUfPermDanfeSemDetVenda(bool value) = 0;
    virtual void SetOpcoesImpressaoDanfe(int value) = 0;
    virtual void SetVisualizarDanfe(bool value) = 0;
    virtual void SetPermiteEmisNFCeConjugada(bool value) = 0;
    virtual void SetValorMaximoNFCeSemIdCons(Currency value) = 0;
    virtual void SetValorMaximoNFCe(Currency value) = 0;
    virtual void SetUfExigeEnvFormaPagamento(bool value) = 0;
    virtual void SetIdentAmbiente(int value) = 0;
    virtual void SetIdentCsc(int value) = 0;
    virtual void SetCsc(std::string value) = 0;
    virtual void SetSenhaContingencia(std::string value) = 0;
    virtual void SetValidacaoVendaBalcao(int value) = 0;
    virtual void SetQuantidadeDiasNotificacao(int value) = 0;
    virtual void SetIdentCscHomolog(int value) = 0;
    virtual void SetCscHomolog(std::string value) = 0;
    virtual void SetCaminhoCopiaSeguranca(std::string value) = 0;
    virtual void SetFraseSeguranca(std::string value) = 0;
    virtual void SetContingPorTempoLimite(bool value) = 0;
    virtual void SetSegundosLimiteConting(int value) = 0;
    virtual void SetRestaurarOnlineAutomatic(bool value) = 0;
    virtual void SetMinutosRestaurarOnline(int value) = 0;
    virtual void SetReimpressaoVinculado(bool value) = 0;
    virtual void SetUfAceitaCsosn400(bool value) = 0;
    virtual void SetUfAceitaCsosn900(bool value) = 0;
    virtual void SetImpDescontoNFCe(bool value) = 0;
    // False when either password is empty; otherwise equal ignoring letter case.
    virtual bool ValidarSenhaContingencia(const std::string& senha) const = 0;
};

}  // namespace zel
