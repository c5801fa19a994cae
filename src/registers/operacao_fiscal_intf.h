#pragma once

#include <memory>
#include <string>

#include "framework/entity/interfaces.h"
#include "registers/cfop_intf.h"
#include "registers/tipos_operacao_fiscal.h"

namespace zel {

class IOperacaoFiscal : public virtual IBaseIntf {
  public:
    virtual int GetOperacoesFiscaisID() const = 0;
    virtual std::string GetDescricao() const = 0;
    virtual std::string GetNaturezaOper() const = 0;
    virtual TTipoOperacao GetTipo() const = 0;
    virtual bool GetTribICMS() const = 0;
    virtual bool GetTribICMSST() const = 0;
    virtual TValorNaoTributado GetValorNaoTributado() const = 0;
    virtual std::string GetObsFiscal() const = 0;
    virtual std::string GetCstPis() const = 0;
    virtual std::string GetCstCofins() const = 0;
    virtual std::shared_ptr<ICFOP> GetCFOPDentro() const = 0;
    virtual std::shared_ptr<ICFOP> GetCFOPFora() const = 0;
    virtual std::string GetCst() const = 0;
    virtual std::string GetCsosn() const = 0;
    virtual bool GetBensAtivo() const = 0;
    virtual bool GetEmissaoPropria() const = 0;
    virtual bool GetTribPIS() const = 0;
    virtual bool GetTribCOFINS() const = 0;
    virtual TTipoDestinatario GetTipoDestinatario() const = 0;
    virtual TTipoPreco GetTipoPreco() const = 0;
    virtual std::shared_ptr<IBaseList> GetItens() const = 0;
    virtual bool GetRemessaConserto() const = 0;
    virtual bool GetOperacaoForaEstado() const = 0;
    virtual void SetOperacoesFiscaisID(int value) = 0;
    virtual void SetDescricao(std::string value) = 0;
    virtual void SetNaturezaOper(std::string value) = 0;
    virtual void SetTipo(TTipoOperacao value) = 0;
    virtual void SetTribICMS(bool value) = 0;
    virtual void SetTribICMSST(bool value) = 0;
    virtual void SetValorNaoTributado(TValorNaoTributado value) = 0;
    virtual void SetObsFiscal(std::string value) = 0;
    virtual void SetCstPis(std::string value) = 0;
    virtual void SetCstCofins(std::string value) = 0;
    virtual void SetCFOPDentro(std::shared_ptr<ICFOP> value) = 0;
    virtual void SetCFOPFora(std::shared_ptr<ICFOP> value) = 0;
    virtual void SetCst(std::string value) = 0;
    virtual void SetCsosn(std::string value) = 0;
    virtual void SetBensAtivo(bool value) = 0;
    virtual void SetEmissaoPropria(bool value) = 0;
    virtual void SetTribPIS(bool value) = 0;
    virtual void SetTribCOFINS(bool value) = 0;
    virtual void SetTipoDestinatario(TTipoDestinatario value) = 0;
    virtual void SetTipoPreco(TTipoPreco value) = 0;
    virtual void SetRemessaConserto(bool value) = 0;
    virtual void SetOperacaoForaEstado(bool value) = 0;
};

}  // namespace zel
