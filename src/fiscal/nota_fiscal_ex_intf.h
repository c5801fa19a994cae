#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "branch/filial_intf.h"
#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_duplicata_ex_intf.h"
#include "fiscal/nota_fiscal_item_ex_intf.h"
#include "framework/codemaps/tipos_fiscais.h"
#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"
#include "registers/cfop_intf.h"
#include "registers/cidade_ibge_intf.h"
#include "registers/serie_intf.h"
#include "registers/tipos_operacao_fiscal.h"

namespace zel {

// The totals of a document over its items, exact to four decimals.
struct TTotaisNotaFiscal {
    Currency BaseCalcIcms, ValorIcms, BaseCalcIcmsSubst, ValorIcmsSubst;
    Currency TotalProdutos, TotalServicos;  // quantity times unit value (services alone)
    Currency TotalIpi, TotalPis, TotalCofins, TotalDesconto;
    Currency ValorFrete, ValorSeguro, ValorOutrasDesp;
    // Products + freight + insurance + other expenses + IPI + ICMS ST - discount.
    Currency TotalNota;
    Currency Base_Calc_Icms_Sub_Ret, Valor_Icms_Sub_Ret, TotTrib;
    Currency BaseCalcISSQN, ValorISSQN, TotalDeducoesISSQN;  // deductions: services only
    Currency TotalPisProd, TotalPisServ, TotalCofinsProd, TotalCofinsServ;
};

// TTipoOperacao (toEntrada, toSaida) is the register's shared enumeration.
// One fiscal document: identification, emitter (read from the branch unless
// the document overrides CNPJ, registration or name), recipient (answered by
// each kind), totals (summed over the items at every read), transport and
// its electronic life at the authority.
class INotaFiscalEx : public virtual IBaseIntf {
  public:
    // --- Identification -------------------------------------------------------
    virtual std::shared_ptr<IFilial> GetFilial() const = 0;
    virtual void SetFilial(std::shared_ptr<IFilial> value) = 0;
    virtual TTipoNota GetTipoNota() const = 0;
    virtual void SetTipoNota(TTipoNota value) = 0;
    virtual TTipoOperacao GetTipoOperacao() const = 0;
    virtual std::string GetDescrOperacao() const = 0;
    virtual void SetDescrOperacao(std::string value) = 0;
    virtual std::shared_ptr<ICFOP> GetCfop() const = 0;
    virtual void SetCfop(std::shared_ptr<ICFOP> value) = 0;
    virtual std::shared_ptr<ISerie> GetSerieOp() const = 0;
    virtual void SetSerieOp(std::shared_ptr<ISerie> value) = 0;
    // 2 = layout "2.00", 3 = "3.10".
    virtual int GetVersaoLayout() const = 0;
    virtual void SetVersaoLayout(int value) = 0;

    // --- Emitter --------------------------------------------------------------
    virtual std::string GetCnpjEmit() const = 0;
    virtual void SetCnpjEmit(std::string value) = 0;
    virtual std::string GetInscrEmit() const = 0;
    virtual void SetInscrEmit(std::string value) = 0;
    virtual std::string GetRazaoEmit() const = 0;
    virtual void SetRazaoEmit(std::string value) = 0;
    virtual int GetIdEmit() const = 0;
    virtual std::string GetEnderEmit() const = 0;
    virtual int GetNumEmit() const = 0;
    virtual std::string GetBairroEmit() const = 0;
    virtual std::string GetCidadeEmit() const = 0;
    virtual std::string GetUfEmit() const = 0;
    virtual std::string GetCepEmit() const = 0;
    virtual std::string GetTelefoneEmit() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCodMunIBGEEmit() const = 0;

    // --- Recipient (answered by each kind) ---------------------------------------
    virtual std::string GetCnpjDest() const = 0;
    virtual void SetCnpjDest(std::string value) = 0;
    virtual std::string GetInscrDest() const = 0;
    virtual void SetInscrDest(std::string value) = 0;
    virtual std::string GetRazaoDest() const = 0;
    virtual void SetRazaoDest(std::string value) = 0;
    virtual int GetIdDest() const = 0;
    virtual std::string GetEnderDest() const = 0;
    virtual int GetNumDest() const = 0;
    virtual std::string GetBairroDest() const = 0;
    virtual std::shared_ptr<ICidadeIBGE> GetCodMunIBGEDest() const = 0;
    virtual std::string GetCidadeDest() const = 0;
    virtual std::string GetUfDest() const = 0;
    virtual std::string GetCepDest() const = 0;
    virtual std::string GetTelefoneDest() const = 0;
    virtual int IndIEDest() const = 0;
    virtual bool IsInterestadual() const = 0;

    // --- Totals over the items (exact, four decimals) ---------------------------
    // All of them from one pass over the items; each read below is one field.
    virtual TTotaisNotaFiscal GetTotais() const = 0;
    virtual Currency GetBaseCalcIcms() const = 0;
    virtual Currency GetValorIcms() const = 0;
    virtual Currency GetBaseCalcIcmsSubst() const = 0;
    virtual Currency GetValorIcmsSubst() const = 0;
    virtual Currency GetTotalProdutos() const = 0;
    virtual Currency GetTotalIpi() const = 0;
    virtual Currency GetTotalPis() const = 0;
    virtual Currency GetTotalCofins() const = 0;
    virtual Currency GetTotalDesconto() const = 0;
    virtual Currency GetTotalNota() const = 0;
    virtual Currency GetBase_Calc_Icms_Sub_Ret() const = 0;
    virtual Currency GetValor_Icms_Sub_Ret() const = 0;
    virtual Currency GetTotTrib() const = 0;
    virtual Currency GetTotalServicos() const = 0;
    virtual Currency GetBaseCalcISSQN() const = 0;
    virtual Currency GetValorISSQN() const = 0;
    virtual Currency GetTotalDeducoesISSQN() const = 0;
    virtual Currency GetTotalPisProd() const = 0;
    virtual Currency GetTotalPisServ() const = 0;
    virtual Currency GetTotalCofinsProd() const = 0;
    virtual Currency GetTotalCofinsServ() const = 0;
    // Read as sums over the items; the setters keep a document-level amount
    // that the reads do not return.
    virtual Currency GetValorFrete() const = 0;
    virtual void SetValorFrete(Currency value) = 0;
    virtual Currency GetValorSeguro() const = 0;
    virtual void SetValorSeguro(Currency value) = 0;
    virtual Currency GetValorOutrasDesp() const = 0;
    virtual void SetValorOutrasDesp(Currency value) = 0;

    // --- Electronic life --------------------------------------------------------
    virtual TNFeChave GetChave() const = 0;
    virtual void SetChave(TNFeChave value) = 0;

    // --- Lists (owned, never replaced) ------------------------------------------
    virtual std::shared_ptr<IBaseList> GetItens() const = 0;
    virtual std::shared_ptr<IBaseList> GetDuplicatas() const = 0;
    virtual std::shared_ptr<IBaseList> GetNotasRef() const = 0;
    // Links the item to this document, gives it a default CFOP when it has
    // none, appends it; answers its position.
    virtual int AdicionarItem(const std::shared_ptr<INotaFiscalItemEx>& item) = 0;
    virtual int AdicionarDuplicata(const std::shared_ptr<INotaFiscalDuplicataEx>& duplicata) = 0;
    virtual int AdicionarNotaRef(const std::shared_ptr<IBaseIntf>& notaRef) = 0;

    // Collects every validation message (IValidation) instead of stopping at
    // the first; true when there is none, and only then `mensagens` is left
    // empty.
    virtual bool Validar(std::shared_ptr<IBaseList>& mensagens) const = 0;
    // Rebuilds DadosAdicionais: the series' footer texts and summaries, the
    // contingency, the sale's lines, then the fixed operation's remark.
    virtual void MontarDadosAdicionais() = 0;
    // Asks every item, in order, to recompute its taxes.
    virtual void RecalcularImpostos() = 0;

    virtual int GetNotaFiscalId() const = 0;
    virtual void SetNotaFiscalId(int value) = 0;
    virtual std::string GetSerie() const = 0;
    virtual void SetSerie(std::string value) = 0;
    virtual std::string GetSubserie() const = 0;
    virtual void SetSubserie(std::string value) = 0;
    virtual int GetNumNota() const = 0;
    virtual void SetNumNota(int value) = 0;
    virtual std::string GetModelo() const = 0;
    virtual void SetModelo(std::string value) = 0;
    virtual TDateTime GetDataEmissao() const = 0;
    virtual void SetDataEmissao(TDateTime value) = 0;
    virtual TDateTime GetDataSaidaEntrada() const = 0;
    virtual void SetDataSaidaEntrada(TDateTime value) = 0;
    virtual TDateTime GetHoraSaidaEntrada() const = 0;
    virtual void SetHoraSaidaEntrada(TDateTime value) = 0;
    virtual bool GetConferida() const = 0;
    virtual void SetConferida(bool value) = 0;
    virtual std::int64_t GetNumLanc() const = 0;
    virtual void SetNumLanc(std::int64_t value) = 0;
    virtual int GetIndPresenca() const = 0;
    virtual void SetIndPresenca(int value) = 0;
    virtual int GetTipoEmissao() const = 0;
    virtual void SetTipoEmissao(int value) = 0;
    virtual int GetAmbienteNFe() const = 0;
    virtual void SetAmbienteNFe(int value) = 0;
    virtual int GetTipoDanfe() const = 0;
    virtual void SetTipoDanfe(int value) = 0;
    virtual int GetTipoDACTE() const = 0;
    virtual void SetTipoDACTE(int value) = 0;
    virtual int GetTipoPagto() const = 0;
    virtual void SetTipoPagto(int value) = 0;
    virtual bool GetImpPrincAtivo() const = 0;
    virtual void SetImpPrincAtivo(bool value) = 0;
    virtual Currency GetTotalTaxaEntrega() const = 0;
    virtual void SetTotalTaxaEntrega(Currency value) = 0;
    virtual bool GetCalcICMSFrete() const = 0;
    virtual void SetCalcICMSFrete(bool value) = 0;
    virtual bool GetCalcICMSSeguro() const = 0;
    virtual void SetCalcICMSSeguro(bool value) = 0;
    virtual bool GetCalcICMSOutras() const = 0;
    virtual void SetCalcICMSOutras(bool value) = 0;
    virtual Currency GetPercICMSFrete() const = 0;
    virtual void SetPercICMSFrete(Currency value) = 0;
    virtual Currency GetPercICMSSeguro() const = 0;
    virtual void SetPercICMSSeguro(Currency value) = 0;
    virtual Currency GetPercICMSOutras() const = 0;
    virtual void SetPercICMSOutras(Currency value) = 0;
    virtual int GetModalidadeFrete() const = 0;
    virtual void SetModalidadeFrete(int value) = 0;
    virtual std::string GetRazaoTransp() const = 0;
    virtual void SetRazaoTransp(std::string value) = 0;
    virtual std::string GetCnpjTransp() const = 0;
    virtual void SetCnpjTransp(std::string value) = 0;
    virtual std::string GetInscrTransp() const = 0;
    virtual void SetInscrTransp(std::string value) = 0;
    virtual std::string GetEnderTransp() const = 0;
    virtual void SetEnderTransp(std::string value) = 0;
    virtual std::string GetCidadeTransp() const = 0;
    virtual void SetCidadeTransp(std::string value) = 0;
    virtual std::string GetUfTransp() const = 0;
    virtual void SetUfTransp(std::string value) = 0;
    virtual std::string GetUfCidadeTransp() const = 0;
    virtual void SetUfCidadeTransp(std::string value) = 0;
    virtual std::string GetPlacaVeiculo() const = 0;
    virtual void SetPlacaVeiculo(std::string value) = 0;
    virtual std::string GetUfVeiculo() const = 0;
    virtual void SetUfVeiculo(std::string value) = 0;
    virtual int GetQuant() const = 0;
    virtual void SetQuant(int value) = 0;
    virtual std::string GetEspecie() const = 0;
    virtual void SetEspecie(std::string value) = 0;
    virtual std::string GetMarca() const = 0;
    virtual void SetMarca(std::string value) = 0;
    virtual std::string GetNumero() const = 0;
    virtual void SetNumero(std::string value) = 0;
    virtual Currency GetPesoBruto() const = 0;
    virtual void SetPesoBruto(Currency value) = 0;
    virtual Currency GetPesoLiquido() const = 0;
    virtual void SetPesoLiquido(Currency value) = 0;
    virtual std::string GetDadosAdicionais() const = 0;
    virtual void SetDadosAdicionais(std::string value) = 0;
    virtual std::string GetNumReciboNfe() const = 0;
    virtual void SetNumReciboNfe(std::string value) = 0;
    virtual std::string GetProtocoloNfe() const = 0;
    virtual void SetProtocoloNfe(std::string value) = 0;
    virtual TDateTime GetDataProtocolo() const = 0;
    virtual void SetDataProtocolo(TDateTime value) = 0;
    virtual TStatusNfe GetStatusNfe() const = 0;
    virtual void SetStatusNfe(TStatusNfe value) = 0;
    virtual bool GetDanfeEmitido() const = 0;
    virtual void SetDanfeEmitido(bool value) = 0;
    virtual std::string GetXmlNfe() const = 0;
    virtual void SetXmlNfe(std::string value) = 0;
    virtual std::string GetXmlCancNfe() const = 0;
    virtual void SetXmlCancNfe(std::string value) = 0;
    virtual std::string GetDigestValue() const = 0;
    virtual void SetDigestValue(std::string value) = 0;
    virtual std::int64_t GetTempoEnvio() const = 0;
    virtual void SetTempoEnvio(std::int64_t value) = 0;
    virtual bool GetCancelada() const = 0;
    virtual void SetCancelada(bool value) = 0;
    virtual TDateTime GetDataCancelamento() const = 0;
    virtual void SetDataCancelamento(TDateTime value) = 0;
    virtual std::string GetProtoCancNFe() const = 0;
    virtual void SetProtoCancNFe(std::string value) = 0;
    virtual std::string GetJustificativaCanc() const = 0;
    virtual void SetJustificativaCanc(std::string value) = 0;
    virtual TDateTime GetDataHoraContingencia() const = 0;
    virtual void SetDataHoraContingencia(TDateTime value) = 0;
    virtual std::string GetMotivoContingencia() const = 0;
    virtual void SetMotivoContingencia(std::string value) = 0;
};

}  // namespace zel
