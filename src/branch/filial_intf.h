#pragma once

#include <memory>
#include <string>

#include "branch/tipos_filial.h"
#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/persistent_class.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

class IFilial : public virtual IPersistentIntf {
  public:
    virtual int GetFilialId() const = 0;
    virtual std::string GetVenderLotes() const = 0;
    virtual std::string GetVenderLotesCont() const = 0;
    virtual std::string GetLoteManualmente() const = 0;
    virtual std::string GetLoteManualmenteCont() const = 0;
    virtual std::string GetNome() const = 0;
    virtual std::string GetEnder() const = 0;
    virtual int GetNumero() const = 0;
    virtual std::string GetBairro() const = 0;
    virtual std::string GetCidade() const = 0;
    virtual std::string GetUf() const = 0;
    virtual std::string GetCep() const = 0;
    virtual std::string GetCgc() const = 0;
    virtual std::string GetInscr() const = 0;
    virtual std::string GetTelefone() const = 0;
    virtual std::string GetFax() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const = 0;
    virtual int GetNFeTipoAmb() const = 0;
    virtual std::string GetVersaoNFe() const = 0;
    virtual std::string GetNFeAmbConting() const = 0;
    virtual std::string GetAguardarRetNFe() const = 0;
    virtual TRegimeTrib GetRegimeTrib() const = 0;
    virtual Currency GetAliqPis() const = 0;
    virtual Currency GetAliqCofins() const = 0;
    virtual TImpTransf GetImpTransf() const = 0;
    virtual int GetTempoAguardarRetNFe() const = 0;
    virtual std::string GetImprimirPMCDanfe() const = 0;
    virtual int GetTipoDANFE() const = 0;
    virtual std::string GetInscrMunicipal() const = 0;
    virtual TPerfilApresentacao GetIndPerfil() const = 0;
    virtual std::string GetReduz() const = 0;
    virtual std::string GetNomeCont() const = 0;
    virtual std::string GetCpfCont() const = 0;
    virtual std::string GetCrcCont() const = 0;
    virtual std::string GetCnpjCont() const = 0;
    virtual std::string GetCepCont() const = 0;
    virtual std::string GetEnderCont() const = 0;
    virtual int GetNumeroCont() const = 0;
    virtual std::string GetBairroCont() const = 0;
    virtual std::string GetTelefoneCont() const = 0;
    virtual std::string GetFaxCont() const = 0;
    virtual std::string GetEmailCont() const = 0;
    virtual std::string GetCidadeCont() const = 0;
    virtual std::string GetUfCont() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCidadeContIBGE() const = 0;
    virtual TTipoFilial GetTipoFilial() const = 0;
    virtual int GetCodigoIMS() const = 0;
    virtual std::string GetCodigoCloseUp() const = 0;
    virtual std::string GetEmailNfe() const = 0;
    virtual std::string GetHostEmailNfe() const = 0;
    virtual std::string GetSenhaEmailNfe() const = 0;
    virtual int GetPortaEmailNfe() const = 0;
    virtual bool GetCryptEmailNfe() const = 0;
    virtual std::string GetEscritorio() const = 0;
    virtual TIndicadorIncidenciaTributaria GetCodIncTrib() const = 0;
    virtual TIndicadorApropriacaoCreditos GetIndAproCred() const = 0;
    virtual TCriterioEscrituracaoCumulativo GetIndRegCum() const = 0;
    virtual bool GetFinanceiro() const = 0;
    virtual TRelReceberUnificado GetRelReceberUnificado() const = 0;
    virtual TTipoReceber GetTipoReceber() const = 0;
    virtual bool GetExtJuros() const = 0;
    virtual int GetSalto() const = 0;
    virtual int GetViasRecibo() const = 0;
    virtual std::string GetImpRecibo() const = 0;
    virtual std::string GetPsiNomEst() const = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetVenderLotes(std::string value) = 0;
    virtual void SetVenderLotesCont(std::string value) = 0;
    virtual void SetLoteManualmente(std::string value) = 0;
    virtual void SetLoteManualmenteCont(std::string value) = 0;
    virtual void SetNome(std::string value) = 0;
    virtual void SetEnder(std::string value) = 0;
    virtual void SetNumero(int value) = 0;
    virtual void SetBairro(std::string value) = 0;
    virtual void SetCidade(std::string value) = 0;
    virtual void SetUf(std::string value) = 0;
    virtual void SetCep(std::string value) = 0;
    virtual void SetCgc(std::string value) = 0;
    virtual void SetInscr(std::string value) = 0;
    virtual void SetTelefone(std::string value) = 0;
    virtual void SetFax(std::string value) = 0;
    virtual void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual void SetNFeTipoAmb(int value) = 0;
    virtual void SetVersaoNFe(std::string value) = 0;
    virtual void SetNFeAmbConting(std::string value) = 0;
    virtual void SetAguardarRetNFe(std::string value) = 0;
    virtual void SetRegimeTrib(TRegimeTrib value) = 0;
    virtual void SetAliqPis(Currency value) = 0;
    virtual void SetAliqCofins(Currency value) = 0;
    virtual void SetImpTransf(TImpTransf value) = 0;
    virtual void SetTempoAguardarRetNFe(int value) = 0;
    virtual void SetImprimirPMCDanfe(std::string value) = 0;
    virtual void SetTipoDANFE(int value) = 0;
    virtual void SetInscrMunicipal(std::string value) = 0;
    virtual void SetIndPerfil(TPerfilApresentacao value) = 0;
    virtual void SetReduz(std::string value) = 0;
    virtual void SetNomeCont(std::string value) = 0;
    virtual void SetCpfCont(std::string value) = 0;
    virtual void SetCrcCont(std::string value) = 0;
    virtual void SetCnpjCont(std::string value) = 0;
    virtual void SetCepCont(std::string value) = 0;
    virtual void SetEnderCont(std::string value) = 0;
    virtual void SetNumeroCont(int value) = 0;
    virtual void SetBairroCont(std::string value) = 0;
    virtual void SetTelefoneCont(std::string value) = 0;
    virtual void SetFaxCont(std::string value) = 0;
    virtual void SetEmailCont(std::string value) = 0;
    virtual void SetCidadeCont(std::string value) = 0;
    virtual void SetUfCont(std::string value) = 0;
    virtual void SetCidadeContIBGE(std::shared_ptr<ICidadeIBGE> value) = 0;
    virtual void SetTipoFilial(TTipoFilial value) = 0;
    virtual void SetCodigoIMS(int value) = 0;
    virtual void SetCodigoCloseUp(std::string value) = 0;
    virtual void SetEmailNfe(std::string value) = 0;
    virtual void SetHostEmailNfe(std::string value) = 0;
    virtual void SetSenhaEmailNfe(std::string value) = 0;
    virtual void SetPortaEmailNfe(int value) = 0;
    virtual void SetCryptEmailNfe(bool value) = 0;
    virtual void SetEscritorio(std::string value) = 0;
    virtual void SetCodIncTrib(TIndicadorIncidenciaTributaria value) = 0;
    virtual void SetIndAproCred(TIndicadorApropriacaoCreditos value) = 0;
    virtual void SetIndRegCum(TCriterioEscrituracaoCumulativo value) = 0;
    virtual void SetFinanceiro(bool value) = 0;
    virtual void SetRelReceberUnificado(TRelReceberUnificado value) = 0;
    virtual void SetTipoReceber(TTipoReceber value) = 0;
    virtual void SetExtJuros(bool value) = 0;
    virtual void SetSalto(int value) = 0;
    virtual void SetViasRecibo(int value) = 0;
    virtual void SetImpRecibo(std::string value) = 0;
    virtual void SetPsiNomEst(std::string value) = 0;
    // True for branch 1 (head office) or an office branch (Escritorio "S").
    virtual bool IsMatrizOuEscritorio() const = 0;
    virtual bool IsSimplesNacional() const = 0;
    // Lucro presumido or real; rtNenhum is neither this nor Simples Nacional.
    virtual bool IsRegimeNormal() const = 0;
    // A purchase of this branch from the inbound document of an access key:
    // a key that fails the key rules raises "Falha na validação da chave de
    // acesso. Chave invalida."; a valid one (its 44 digits) goes to the
    // purchase repositories (IRepositorioCompras), which belong to the wider
    // suite: with none registered, the factory's EUnregistredEntity.
    virtual void GerarCompraPorChaveAcesso(const std::string& chave) const = 0;
};

}  // namespace zel
