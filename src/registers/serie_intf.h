#pragma once

#include <memory>
#include <string>

#include "framework/codemaps/tipos_fiscais.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/persistent_class.h"
#include "registers/cfop_intf.h"

namespace zel {

class ISerie;

class ISerie : public virtual IPersistentIntf {
  public:
    virtual int GetSeriesId() const = 0;
    virtual std::string GetSerie() const = 0;
    virtual int GetNumNota() const = 0;
    virtual std::string GetModelo() const = 0;
    virtual TTipoNota GetOperacaoNota() const = 0;
    virtual bool GetUtilizarNfe() const = 0;
    virtual std::shared_ptr<ISerie> GetSerieCompartilhada() const = 0;
    virtual std::shared_ptr<ICFOP> GetCfop() const = 0;
    virtual bool GetCalcSubstTrib() const = 0;
    virtual bool GetST_PMC() const = 0;
    virtual std::string GetCST() const = 0;
    virtual std::string GetCSTPis() const = 0;
    virtual std::string GetCSTCofins() const = 0;
    virtual void SetSeriesId(int value) = 0;
    virtual void SetSerie(std::string value) = 0;
    virtual void SetNumNota(int value) = 0;
    virtual void SetModelo(std::string value) = 0;
    virtual void SetOperacaoNota(TTipoNota value) = 0;
    virtual void SetUtilizarNfe(bool value) = 0;
    virtual void SetSerieCompartilhada(std::shared_ptr<ISerie> value) = 0;
    virtual void SetCfop(std::shared_ptr<ICFOP> value) = 0;
    virtual void SetCalcSubstTrib(bool value) = 0;
    virtual void SetST_PMC(bool value) = 0;
    virtual void SetCST(std::string value) = 0;
    virtual void SetCSTPis(std::string value) = 0;
    virtual void SetCSTCofins(std::string value) = 0;
};

}  // namespace zel
