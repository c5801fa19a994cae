#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

// A postal address of a consumer. The re-sign road never attaches one; the
// fields are those the recipient group of the NFC-e can carry.
class IEndereco : public virtual IBaseIntf {
  public:
    virtual std::string GetLogradouro() const = 0;
    virtual void SetLogradouro(std::string value) = 0;
    virtual std::string GetNumero() const = 0;
    virtual void SetNumero(std::string value) = 0;
    virtual std::string GetComplemento() const = 0;
    virtual void SetComplemento(std::string value) = 0;
    virtual std::string GetBairro() const = 0;
    virtual void SetBairro(std::string value) = 0;
    virtual std::string GetCodMunicipioIBGE() const = 0;
    virtual void SetCodMunicipioIBGE(std::string value) = 0;
    virtual std::string GetMunicipio() const = 0;
    virtual void SetMunicipio(std::string value) = 0;
    virtual std::string GetUF() const = 0;
    virtual void SetUF(std::string value) = 0;
    virtual std::string GetCep() const = 0;
    virtual void SetCep(std::string value) = 0;
};

}  // namespace zel
