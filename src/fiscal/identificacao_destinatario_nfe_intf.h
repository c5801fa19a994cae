#pragma once

#include <memory>
#include <string>

#include "fiscal/endereco_intf.h"
#include "framework/entity/interfaces.h"

namespace zel {

// The consumer identification printed in the dest group of an NFC-e.
class IIdentificacaoDestinatarioNFe : public virtual IBaseIntf {
  public:
    // Stores each argument without surrounding blanks.
    virtual void Definir(const std::string& nome, const std::string& cpf,
                         const std::string& idEstrangeiro, const std::string& cnpj) = 0;
    virtual void DefinirComEndereco(const std::string& nome, const std::string& cpf,
                                    std::shared_ptr<IEndereco> endereco,
                                    const std::string& idEstrangeiro, const std::string& cnpj) = 0;
    virtual std::string GetCNPJ() const = 0;
    virtual std::string GetCPF() const = 0;
    virtual std::string GetIdEstrangeiro() const = 0;
    virtual std::string GetNome() const = 0;
    virtual std::shared_ptr<IEndereco> GetEndereco() const = 0;
};

}  // namespace zel
