#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "fiscal/produto_intf.h"
#include "fiscal/servicos_abrasf_intf.h"
#include "framework/core/currency.h"
#include "framework/entity/interfaces.h"
#include "registers/cfop_intf.h"

namespace zel {

class INotaFiscalEx;
class IValidation;

// ISSQN exigibility; the ordinal is the layout's indISS (0: not applicable).
enum class TIndicadorExigibilidadeISSQN {
    ieissqnNaoSeAplica,
    ieissqnExigivel,
    ieissqnNaoIncidencia,
    ieissqnIsencao,
    ieissqnExportacao,
    ieissqnImunidade,
    ieissqnExigibilidadeSuspensaDecisaoJudicial,
    ieissqnExigibilidadeSuspensaProcessoAdministrativo
};

// A line that a document-level amount can be spread over.
class IItemRateavel : public virtual IBaseIntf {
  public:
    virtual bool GetIsItemICMS() const = 0;
    virtual Currency GetTotal() const = 0;
    // Adds the amount to ValorFrete (ICMS lines) or ValorOutras (services),
    // and to ValorTotal; answers IsItemICMS.
    virtual bool AcrescentarValor(Currency valor) = 0;
};

// One line of a fiscal document. Where a field was stored empty the read
// falls back to the product; amounts marked "rounded" read rounded to cents
// (half to even).
class INotaFiscalItemEx : public virtual IItemRateavel {
  public:
    // The document that holds the line (not owned).
    virtual std::shared_ptr<INotaFiscalEx> GetNotaFiscalEx() const = 0;
    virtual void SetNotaFiscalEx(const std::shared_ptr<INotaFiscalEx>& value) = 0;
    virtual std::shared_ptr<IProduto> GetProduto() const = 0;
    virtual void SetProduto(std::shared_ptr<IProduto> value) = 0;
    virtual std::shared_ptr<ICFOP> GetCfop() const = 0;
    virtual void SetCfop(std::shared_ptr<ICFOP> value) = 0;
    // Cents, except in a return to supplier (the stored four decimals).
    virtual Currency GetValorUnit() const = 0;
    virtual void SetValorUnit(Currency value) = 0;
    virtual int GetProdutoId() const = 0;
    virtual void SetProdutoId(int value) = 0;
    virtual std::string GetDescricao() const = 0;
    virtual void SetDescricao(std::string value) = 0;
    // Origin digit and two-digit CST; the product's SitTr when empty.
    virtual std::string GetCst() const = 0;
    virtual void SetCst(std::string value) = 0;
    virtual std::string GetOrigem() const = 0;
    virtual void SetOrigem(std::string value) = 0;
    virtual std::string GetUnid() const = 0;
    virtual void SetUnid(std::string value) = 0;
    virtual Currency GetDescVal() const = 0;  // rounded
    virtual void SetDescVal(Currency value) = 0;
    virtual Currency GetValorIcms() const = 0;  // rounded
    virtual void SetValorIcms(Currency value) = 0;
    virtual Currency GetValorIcmsSub() const = 0;  // rounded
    virtual void SetValorIcmsSub(Currency value) = 0;
    virtual Currency GetValorIpi() const = 0;  // rounded
    virtual void SetValorIpi(Currency value) = 0;
    // Empty unless the branch is in a Simples Nacional regime.
    virtual std::string GetCsosn() const = 0;
    virtual void SetCsosn(std::string value) = 0;
    virtual std::string GetCstPis() const = 0;
    virtual void SetCstPis(std::string value) = 0;
    virtual std::string GetCstCofins() const = 0;
    virtual void SetCstCofins(std::string value) = 0;
    virtual std::string GetNcm() const = 0;
    virtual void SetNcm(std::string value) = 0;
    virtual std::string GetGtin14() const = 0;
    virtual void SetGtin14(std::string value) = 0;
    virtual Currency GetValorFrete() const = 0;  // rounded
    virtual void SetValorFrete(Currency value) = 0;
    virtual Currency GetValorSeguro() const = 0;  // rounded
    virtual void SetValorSeguro(Currency value) = 0;
    virtual Currency GetValorOutras() const = 0;  // rounded
    virtual void SetValorOutras(Currency value) = 0;
    virtual TListaMedicamento GetLista() const = 0;  // the product's
    virtual std::string GetGenero() const = 0;       // first two characters of the NCM
    virtual std::shared_ptr<IBaseList> GetLotes() const = 0;
    // Points the lot back to this line and appends it to Lotes.
    virtual int AdicionarLote(const std::shared_ptr<INotaFiscalItemLoteEx>& lote) = 0;
    virtual bool PossuiSubstituicaoTributaria() const = 0;
    // " (Configurações no grupo)" when the line's ST settings come from its
    // product's group (none for the product itself in the document's UfDest),
    // "" otherwise; a suffix of the item's validation messages.
    virtual std::string OrigemConfiguracaoST() const = 0;
    // Recomputes the line's taxes by the suite's rules (see TTributacaoEx for
    // what the calculation needs). A loaded document is never recomputed on
    // the re-sign road.
    virtual void RecalcularImpostos() = 0;
    // The line's validation messages (group 3, or 5 for a fixed operation
    // without CFOP); raises "Item sem associação com uma nota fiscal!" for a
    // line without document.
    virtual bool ValidarItem(std::shared_ptr<IBaseList>& mensagens) const = 0;
    virtual int GetNotaFiscalItemId() const = 0;
    virtual void SetNotaFiscalItemId(int value) = 0;
    virtual int GetQuant() const = 0;
    virtual void SetQuant(int value) = 0;
    virtual Currency GetValorTotal() const = 0;
    virtual void SetValorTotal(Currency value) = 0;
    virtual std::string GetCodProduto() const = 0;
    virtual void SetCodProduto(std::string value) = 0;
    virtual Currency GetAliqIcms() const = 0;
    virtual void SetAliqIcms(Currency value) = 0;
    virtual Currency GetDescPer1() const = 0;
    virtual void SetDescPer1(Currency value) = 0;
    virtual Currency GetDescPer2() const = 0;
    virtual void SetDescPer2(Currency value) = 0;
    virtual Currency GetBaseCalcIcms() const = 0;
    virtual void SetBaseCalcIcms(Currency value) = 0;
    virtual Currency GetBaseCalcIcmsSub() const = 0;
    virtual void SetBaseCalcIcmsSub(Currency value) = 0;
    virtual Currency GetRepasse() const = 0;
    virtual void SetRepasse(Currency value) = 0;
    virtual Currency GetSubstituicaoTributaria() const = 0;
    virtual void SetSubstituicaoTributaria(Currency value) = 0;
    virtual Currency GetIva() const = 0;
    virtual void SetIva(Currency value) = 0;
    virtual Currency GetAliqIcmsSub() const = 0;
    virtual void SetAliqIcmsSub(Currency value) = 0;
    virtual Currency GetPercReducaoIcms() const = 0;
    virtual void SetPercReducaoIcms(Currency value) = 0;
    virtual Currency GetPercReducaoIcmsSt() const = 0;
    virtual void SetPercReducaoIcmsSt(Currency value) = 0;
    virtual Currency GetPercDesc() const = 0;
    virtual void SetPercDesc(Currency value) = 0;
    virtual Currency GetAliqIpi() const = 0;
    virtual void SetAliqIpi(Currency value) = 0;
    virtual Currency GetBaseCalcPis() const = 0;
    virtual void SetBaseCalcPis(Currency value) = 0;
    virtual Currency GetAliqPis() const = 0;
    virtual void SetAliqPis(Currency value) = 0;
    virtual Currency GetValorPis() const = 0;
    virtual void SetValorPis(Currency value) = 0;
    virtual Currency GetBaseCalcCofins() const = 0;
    virtual void SetBaseCalcCofins(Currency value) = 0;
    virtual Currency GetAliqCofins() const = 0;
    virtual void SetAliqCofins(Currency value) = 0;
    virtual Currency GetValorCofins() const = 0;
    virtual void SetValorCofins(Currency value) = 0;
    virtual Currency GetBase_Calc_Icms_Sub_Ret() const = 0;
    virtual void SetBase_Calc_Icms_Sub_Ret(Currency value) = 0;
    virtual Currency GetValor_Icms_Sub_Ret() const = 0;
    virtual void SetValor_Icms_Sub_Ret(Currency value) = 0;
    virtual std::string GetMensagem() const = 0;
    virtual void SetMensagem(std::string value) = 0;
    virtual int GetNumItem() const = 0;
    virtual void SetNumItem(int value) = 0;
    virtual Currency GetTotTrib() const = 0;
    virtual void SetTotTrib(Currency value) = 0;
    virtual Currency GetPercCredSN() const = 0;
    virtual void SetPercCredSN(Currency value) = 0;
    virtual Currency GetValCredICMSSN() const = 0;
    virtual void SetValCredICMSSN(Currency value) = 0;
    virtual Currency GetBaseCalcISSQN() const = 0;
    virtual void SetBaseCalcISSQN(Currency value) = 0;
    virtual Currency GetValorDeducoesISSQN() const = 0;
    virtual void SetValorDeducoesISSQN(Currency value) = 0;
    virtual Currency GetAliqISSQN() const = 0;
    virtual void SetAliqISSQN(Currency value) = 0;
    virtual Currency GetValorISSQN() const = 0;
    virtual void SetValorISSQN(Currency value) = 0;
    // The service's classification in the national list; none unless given.
    virtual std::shared_ptr<IServicosAbrasf> GetServicoABRASF() const = 0;
    virtual void SetServicoABRASF(std::shared_ptr<IServicosAbrasf> value) = 0;
    virtual TIndicadorExigibilidadeISSQN GetIndExigibilidadeISSQN() const = 0;
    virtual void SetIndExigibilidadeISSQN(TIndicadorExigibilidadeISSQN value) = 0;
    virtual bool GetIncentivoFiscalISSQN() const = 0;
    virtual void SetIncentivoFiscalISSQN(bool value) = 0;
    virtual std::string GetCEST() const = 0;
    virtual void SetCEST(std::string value) = 0;
    virtual std::string GetCodigoServicoISSQN() const = 0;
    virtual void SetCodigoServicoISSQN(std::string value) = 0;
    virtual std::string GetCodServicoMunicipioISSQN() const = 0;
    virtual void SetCodServicoMunicipioISSQN(std::string value) = 0;
    virtual bool GetServico() const = 0;
    virtual void SetServico(bool value) = 0;
    virtual std::int64_t GetItemOperacaoID() const = 0;
    virtual void SetItemOperacaoID(std::int64_t value) = 0;
};

}  // namespace zel
