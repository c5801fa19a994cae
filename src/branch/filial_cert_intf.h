#pragma once

#include <memory>
#include <string>

#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"

namespace zel {

class IFilialCert : public virtual IBaseIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual std::string GetCertBase64() const = 0;
    virtual std::string GetCertPw() const = 0;
    virtual TDateTime GetCertValidade() const = 0;
    virtual std::string GetCertNomeArquivo() const = 0;
    virtual TDateTime GetCertCadastro() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetCertBase64(std::string value) = 0;
    virtual void SetCertPw(std::string value) = 0;
    virtual void SetCertValidade(TDateTime value) = 0;
    virtual void SetCertNomeArquivo(std::string value) = 0;
    virtual void SetCertCadastro(TDateTime value) = 0;
};

}  // namespace zel
