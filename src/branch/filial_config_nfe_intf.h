#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "registers/versao_nfe.h"

namespace zel {

class IFilialConfigNFe : public virtual IBaseIntf, public virtual IConfigWebService {
  public:
    virtual int GetFilialId() const = 0;
    virtual int GetAmbienteNFe() const = 0;
    virtual int GetNumNotaHomolog() const = 0;
    virtual TVersaoNFe GetVersaoNFe() const = 0;
    virtual int GetTipoDanfe() const = 0;
    virtual bool GetAguardarRetNFe() const = 0;
    virtual bool GetImprimirPMCDanfe() const = 0;
    virtual bool GetContingenciaScan() const = 0;
    virtual bool GetContingenciaSvc() const = 0;
    virtual int GetTempoAguardarRetNFe() const = 0;
    virtual std::string GetFraseNFe() const = 0;
    virtual bool GetHabilitarManifDest() const = 0;
    virtual int GetTipoNomeFilial() const = 0;
    virtual int GetQtdDiasAvisoVencCertif() const = 0;
    virtual bool GetEnviarNFeModoSincrono() const = 0;
    virtual bool GetImpDanfeAlfabetica() const = 0;
    virtual bool GetIdentContador() const = 0;
    virtual bool GetEnviarCest() const = 0;
    virtual bool GetBloqVndCnpjRemDestIgual() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetAmbienteNFe(int value) = 0;
    virtual void SetNumNotaHomolog(int value) = 0;
    virtual void SetVersaoNFe(TVersaoNFe value) = 0;
    virtual void SetTipoDanfe(int value) = 0;
    virtual void SetAguardarRetNFe(bool value) = 0;
    virtual void SetImprimirPMCDanfe(bool value) = 0;
    virtual void SetContingenciaScan(bool value) = 0;
    virtual void SetContingenciaSvc(bool value) = 0;
    virtual void SetTempoAguardarRetNFe(int value) = 0;
    virtual void SetFraseNFe(std::string value) = 0;
    virtual void SetHabilitarManifDest(bool value) = 0;
    virtual void SetTipoNomeFilial(int value) = 0;
    virtual void SetQtdDiasAvisoVencCertif(int value) = 0;
    virtual void SetEnviarNFeModoSincrono(bool value) = 0;
    virtual void SetImpDanfeAlfabetica(bool value) = 0;
    virtual void SetIdentContador(bool value) = 0;
    virtual void SetEnviarCest(bool value) = 0;
    virtual void SetBloqVndCnpjRemDestIgual(bool value) = 0;
};

}  // namespace zel
