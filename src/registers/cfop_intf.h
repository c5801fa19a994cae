#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "framework/entity/persistent_class.h"

namespace zel {

class ICFOP : public virtual IPersistentIntf {
  public:
    virtual int GetCfopId() const = 0;
    virtual std::string GetCodigo() const = 0;
    virtual std::string GetDescricao() const = 0;
    virtual std::string GetAplicacao() const = 0;
    virtual std::string GetOperacaoNota() const = 0;
    virtual void SetCfopId(int value) = 0;
    virtual void SetCodigo(std::string value) = 0;
    virtual void SetDescricao(std::string value) = 0;
    virtual void SetAplicacao(std::string value) = 0;
    virtual void SetOperacaoNota(std::string value) = 0;
};

}  // namespace zel
