#pragma once

#include <memory>
#include <string>

#include "branch/tipos_empresa.h"
#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

class IEmpresa : public virtual IBaseIntf {
  public:
    virtual int GetEmpresa_Id() const = 0;
    virtual std::string GetNome() const = 0;
    virtual std::string GetRazao() const = 0;
    virtual std::string GetEndereco() const = 0;
    virtual int GetNumero() const = 0;
    virtual std::string GetCidade() const = 0;
    virtual std::string GetBairro() const = 0;
    virtual std::string GetCep() const = 0;
    virtual std::string GetEstado() const = 0;
    virtual std::string GetUf() const = 0;
    virtual std::string GetInscricaoEstadual() const = 0;
    virtual std::string GetCgc() const = 0;
    virtual std::string GetTelefone() const = 0;
    virtual std::string GetFax() const = 0;
    virtual std::string GetContato() const = 0;
    virtual std::string GetEmail() const = 0;
    virtual std::string GetCpf() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const = 0;
    virtual Currency GetDescEmpresa() const = 0;
    virtual Currency GetMulta() const = 0;
    virtual Currency GetJurosPorDia() const = 0;
    virtual Currency GetPercentualPagtoMinimo() const = 0;
    virtual Currency GetPercAVistaComRec() const = 0;
    virtual Currency GetPercAVistaSemRec() const = 0;
    virtual int GetQtdeDiasToleranciaJuros() const = 0;
    virtual int GetDiaFechamento() const = 0;
    virtual int GetDiasLimiteBloquearEmpr() const = 0;
    virtual int GetDiaRecebimento() const = 0;
    virtual int GetNumViasVinculado() const = 0;
    virtual int GetNumeroSequencialEAN8() const = 0;
    virtual int GetOperadora_Id() const = 0;
    virtual int GetCodEmpAdm() const = 0;
    virtual int GetDiasVenc() const = 0;
    virtual std::string GetInstrucaoVenda1() const = 0;
    virtual std::string GetInstrucaoVenda2() const = 0;
    virtual std::string GetMensagemCupomComRec() const = 0;
    virtual std::string GetMensagemCupomSemRec() const = 0;
    virtual std::string GetMensagemCupomVinculado() const = 0;
    virtual bool GetDiaUtil() const = 0;
    virtual bool GetControlaVencto() const = 0;
    virtual bool GetParticipaFidelidade() const = 0;
    virtual bool GetParticipaValeDinheiro() const = 0;
    virtual bool GetImprimeCupomVinculado() const = 0;
    virtual bool GetPermiteCadastrarClienteVenda() const = 0;
    virtual bool GetGerarCartaoEAN8() const = 0;
    virtual bool GetLiberadaEmpresaNET() const = 0;
    virtual bool GetBaixarApenasUltPeriodo() const = 0;
    virtual bool GetCrediario() const = 0;
    virtual TBaixaFechamento GetBaixaFechamento() const = 0;
    virtual TPedirSenhaCliente GetPedirSenhaClienteVenda() const = 0;
    virtual TImprimeDadosCliente GetImprimeDadosClienteVenda() const = 0;
    virtual TTipoBusca GetTipoBuscaCliente() const = 0;
    virtual TTipoValidacaoLimite GetTipoValidacaoLimite() const = 0;
    virtual TTipoConvenio GetTipoConvenio() const = 0;
    virtual TStatus GetStatus() const = 0;
    virtual TRodapeFiscal GetRodapeCupomFiscal() const = 0;
    virtual TUtilizaCodImportacao GetUtilizaCodigoImportacao() const = 0;
    virtual std::shared_ptr<IBaseList> GetGruposConvZEL() const = 0;
    virtual bool GetIsEmpresaVendaAVista() const = 0;
    virtual void SetEmpresa_Id(int value) = 0;
    virtual void SetNome(std::string value) = 0;
    virtual void SetRazao(std::string value) = 0;
    virtual void SetEndereco(std::string value) = 0;
    virtual void SetNumero(int value) = 0;
    virtual void SetCidade(std::string value) = 0;
    virtual void SetBairro(std::string value) = 0;
    virtual void SetCep(std::string value) = 0;
    virtual void SetEstado(std::string value) = 0;
    virtual void SetUf(std::string value) = 0;
    virtual void SetInscricaoEstadual(std::string value) = 0;
    virtual void SetCgc(std::string value) = 0;
    virtual void SetTelefone(std::string value) = 0;
    virtual void SetFax(std::string value) = 0;
    virtual void SetContato(std::string value) = 0;
    virtual void SetEmail(std::string value) = 0;
    virtual void SetCpf(std::string value) = 0;
    virtual void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual void SetDescEmpresa(Currency value) = 0;
    virtual void SetMulta(Currency value) = 0;
    virtual void SetJurosPorDia(Currency value) = 0;
    virtual void SetPercentualPagtoMinimo(Currency value) = 0;
    virtual void SetPercAVistaComRec(Currency value) = 0;
    virtual void SetPercAVistaSemRec(Currency value) = 0;
    virtual void SetQtdeDiasToleranciaJuros(int value) = 0;
    virtual void SetDiaFechamento(int value) = 0;
    virtual void SetDiasLimiteBloquearEmpr(int value) = 0;
    virtual void SetDiaRecebimento(int value) = 0;
    virtual void SetNumViasVinculado(int value) = 0;
    virtual void SetNumeroSequencialEAN8(int value) = 0;
    virtual void SetOperadora_Id(int value) = 0;
    virtual void SetCodEmpAdm(int value) = 0;
    virtual void SetDiasVenc(int value) = 0;
    virtual void SetInstrucaoVenda1(std::string value) = 0;
    virtual void SetInstrucaoVenda2(std::string value) = 0;
    virtual void SetMensagemCupomComRec(std::string value) = 0;
    virtual void SetMensagemCupomSemRec(std::string value) = 0;
    virtual void SetMensagemCupomVinculado(std::string value) = 0;
    virtual void SetDiaUtil(bool value) = 0;
    virtual void SetControlaVencto(bool value) = 0;
    virtual void SetParticipaFidelidade(bool value) = 0;
    virtual void SetParticipaValeDinheiro(bool value) = 0;
    virtual void SetImprimeCupomVinculado(bool value) = 0;
    virtual void SetPermiteCadastrarClienteVenda(bool value) = 0;
    virtual void SetGerarCartaoEAN8(bool value) = 0;
    virtual void SetLiberadaEmpresaNET(bool value) = 0;
    virtual void SetBaixarApenasUltPeriodo(bool value) = 0;
    virtual void SetCrediario(bool value) = 0;
    virtual void SetBaixaFechamento(TBaixaFechamento value) = 0;
    virtual void SetPedirSenhaClienteVenda(TPedirSenhaCliente value) = 0;
    virtual void SetImprimeDadosClienteVenda(TImprimeDadosCliente value) = 0;
    virtual void SetTipoBuscaCliente(TTipoBusca value) = 0;
    virtual void SetTipoValidacaoLimite(TTipoValidacaoLimite value) = 0;
    virtual void SetTipoConvenio(TTipoConvenio value) = 0;
    virtual void SetStatus(TStatus value) = 0;
    virtual void SetRodapeCupomFiscal(TRodapeFiscal value) = 0;
    virtual void SetUtilizaCodigoImportacao(TUtilizaCodImportacao value) = 0;
};

}  // namespace zel
