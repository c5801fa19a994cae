#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "framework/entity/interfaces.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

enum class TTipoPessoa { tpFisica, tpJuridica };

enum class TTipoCliente { tcConsumidorFinal, tcRevenda };

enum class TStatus { tpLiberado, tpBloqueado, tpInativo, tpComRestricoes };

// The suite's customer record, as far as the fiscal document reads it.
class ICliente : public virtual IBaseIntf {
  public:
    virtual int GetClientes_Id() const = 0;
    virtual std::string GetNome() const = 0;
    virtual TTipoPessoa GetFisica_Juridica() const = 0;
    virtual std::string GetCPF() const = 0;
    virtual std::string GetCGC() const = 0;
    virtual std::string GetInscr() const = 0;
    virtual std::string GetIdEstrangeiro() const = 0;
    virtual std::string GetEndereco() const = 0;
    virtual int GetNumero() const = 0;
    virtual std::string GetComplemento() const = 0;
    virtual std::string GetBairro() const = 0;
    virtual std::string GetCidade() const = 0;
    virtual std::string GetCep() const = 0;
    // The state of CidadeIBGE when there is one, else the stored text.
    virtual std::string GetUf() const = 0;
    virtual int GetCidadeId() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const = 0;
    virtual void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual std::string GetTelefone1() const = 0;
    virtual std::string GetEmail() const = 0;
    virtual TTipoCliente GetTipoCliente() const = 0;
    virtual TStatus GetStatus() const = 0;
    virtual bool GetProdutorRural() const = 0;
    // NF-e indIEDest of the customer.
    virtual int GetIndIEDest() const = 0;
    virtual void SetIndIEDest(int value) = 0;
};

}  // namespace zel
