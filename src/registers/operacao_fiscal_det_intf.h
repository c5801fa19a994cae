#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "registers/cfop_intf.h"

namespace zel {

class IOperacaoFiscal;

class IOperacaoFiscalDet : public virtual IBaseIntf {
  public:
    virtual int GetOperacaoFiscalDetID() const = 0;
    virtual std::string GetCST() const = 0;
    virtual std::string GetCSOSN() const = 0;
    virtual std::shared_ptr<ICFOP> GetCFOPDentro() const = 0;
    virtual std::shared_ptr<ICFOP> GetCFOPFora() const = 0;
    virtual void SetOperacaoFiscalDetID(int value) = 0;
    virtual void SetCST(std::string value) = 0;
    virtual void SetCSOSN(std::string value) = 0;
    virtual void SetCFOPDentro(std::shared_ptr<ICFOP> value) = 0;
    virtual void SetCFOPFora(std::shared_ptr<ICFOP> value) = 0;
    // The operation that owns this detail; empty once the operation is gone.
    virtual std::shared_ptr<IOperacaoFiscal> GetOperacaoFiscal() const = 0;
    virtual void SetOperacaoFiscal(const std::shared_ptr<IOperacaoFiscal>& value) = 0;
    // The CST when there is one, else the CSOSN.
    virtual std::string GetCodigoSituacao() const = 0;
};

}  // namespace zel
