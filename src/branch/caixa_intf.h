#pragma once

#include <memory>
#include <string>

#include "branch/sat_intf.h"
#include "framework/entity/interfaces.h"

namespace zel {

class ICaixa : public virtual IBaseIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual int GetCaixaId() const = 0;
    virtual int GetImpressoraId() const = 0;
    virtual std::shared_ptr<ISAT> GetSAT() const = 0;
    virtual bool GetIsValido() const = 0;
    virtual bool GetIsEmissorNFCe() const = 0;
    virtual std::string GetSerialHD() const = 0;
    virtual bool GetIsNotaConsumidor() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetCaixaId(int value) = 0;
    virtual void SetImpressoraId(int value) = 0;
    virtual void SetSAT(std::shared_ptr<ISAT> value) = 0;
    virtual void SetIsValido(bool value) = 0;
    virtual void SetIsEmissorNFCe(bool value) = 0;
    virtual void SetSerialHD(std::string value) = 0;
    virtual void SetIsNotaConsumidor(bool value) = 0;
    // NFC-e register: no SAT; SAT register: no printer; otherwise true.
    virtual bool RegraEmissaoCaixa() const = 0;
    virtual bool IsEmissorFiscal() const = 0;
    virtual bool PossuiImpressora() const = 0;
    virtual bool PossuiSAT() const = 0;
};

}  // namespace zel
