#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_item_ex_intf.h"
#include "framework/codemaps/tipos_fiscais.h"
#include "framework/entity/entity.h"

namespace zel {

// ind_exigibilidade_issqn: the layout's code; anything else reads as "not applicable".
TIndicadorExigibilidadeISSQN IndExigibilidadeDoCodigo(const std::optional<std::string>& codigo);

class TNotaFiscalItemEx : public Entity<TNotaFiscalItemEx>,
                          public virtual INotaFiscalItemEx,
                          public std::enable_shared_from_this<TNotaFiscalItemEx> {
    using T = TNotaFiscalItemEx;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalItemEx";
    // Reads with a fallback declare the read: the XML form carries what the
    // line answers. The back reference to the document is not a property.
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Produto", &T::GetProduto, &T::SetProduto);
        p.Add("Cfop", &T::GetCfop, &T::SetCfop);
        p.Add("ValorUnit", &T::GetValorUnit, &T::SetValorUnit).Coluna("valor_unit");
        p.Add("ProdutoId", &T::GetProdutoId, &T::SetProdutoId);
        p.Add("Descricao", &T::GetDescricao, &T::SetDescricao).Coluna("descricao");
        p.Add("Cst", &T::GetCst, &T::SetCst).Coluna("st");
        p.Add("Origem", &T::GetOrigem, &T::SetOrigem).Coluna("origem");
        p.Add("Unid", &T::GetUnid, &T::SetUnid).Coluna("unid");
        p.Add("DescVal", &T::GetDescVal, &T::SetDescVal).Coluna("desc_val");
        p.Add("ValorIcms", &T::GetValorIcms, &T::SetValorIcms).Coluna("valor_icms");
        p.Add("ValorIcmsSub", &T::GetValorIcmsSub, &T::SetValorIcmsSub).Coluna("valor_icms_sub");
        p.Add("ValorIpi", &T::GetValorIpi, &T::SetValorIpi).Coluna("valor_ipi");
        p.Add("Csosn", &T::GetCsosn, &T::SetCsosn).Coluna("csosn");
        p.Add("CstPis", &T::GetCstPis, &T::SetCstPis).Coluna("cstpis");
        p.Add("CstCofins", &T::GetCstCofins, &T::SetCstCofins).Coluna("cstcofins");
        p.Add("Ncm", &T::GetNcm, &T::SetNcm).Coluna("ncm");
        p.Add("Gtin14", &T::GetGtin14, &T::SetGtin14).Coluna("gtin14");
        p.Add("ValorFrete", &T::GetValorFrete, &T::SetValorFrete).Coluna("valor_frete");
        p.Add("ValorSeguro", &T::GetValorSeguro, &T::SetValorSeguro).Coluna("valor_seguro");
        p.Add("ValorOutras", &T::GetValorOutras, &T::SetValorOutras).Coluna("valor_outras");
        p.Add("NotaFiscalItemId", &T::GetNotaFiscalItemId, &T::SetNotaFiscalItemId)
            .Coluna("nota_fiscal_item_id");
        p.Add("Quant", &T::GetQuant, &T::SetQuant).Coluna("quant");
        p.Add("ValorTotal", &T::GetValorTotal, &T::SetValorTotal).Coluna("valor_total");
        p.Add("CodProduto", &T::GetCodProduto, &T::SetCodProduto).Coluna("cod_produto");
        p.Add("AliqIcms", &T::GetAliqIcms, &T::SetAliqIcms).Coluna("aliq_icms");
        p.Add("DescPer1", &T::GetDescPer1, &T::SetDescPer1).Coluna("desc_per1");
        p.Add("DescPer2", &T::GetDescPer2, &T::SetDescPer2).Coluna("desc_per2");
        p.Add("BaseCalcIcms", &T::GetBaseCalcIcms, &T::SetBaseCalcIcms).Coluna("base_calc_icms");
        p.Add("BaseCalcIcmsSub", &T::GetBaseCalcIcmsSub, &T::SetBaseCalcIcmsSub)
            .Coluna("base_calc_icms_sub");
        p.Add("Repasse", &T::GetRepasse, &T::SetRepasse).Coluna("repasse");
        p.Add("SubstituicaoTributaria", &T::GetSubstituicaoTributaria,
              &T::SetSubstituicaoTributaria)
            .Coluna("substituicao_tributaria");
        p.Add("Iva", &T::GetIva, &T::SetIva).Coluna("iva");
        p.Add("AliqIcmsSub", &T::GetAliqIcmsSub, &T::SetAliqIcmsSub).Coluna("aliq_icms_sub");
        p.Add("PercReducaoIcms", &T::GetPercReducaoIcms, &T::SetPercReducaoIcms)
            .Coluna("perc_reducao_icms");
        p.Add("PercReducaoIcmsSt", &T::GetPercReducaoIcmsSt, &T::SetPercReducaoIcmsSt)
            .Coluna("perc_reducao_icms_st");
        p.Add("PercDesc", &T::GetPercDesc, &T::SetPercDesc).Coluna("perc_desc");
        p.Add("AliqIpi", &T::GetAliqIpi, &T::SetAliqIpi).Coluna("aliq_ipi");
        p.Add("BaseCalcPis", &T::GetBaseCalcPis, &T::SetBaseCalcPis).Coluna("base_calc_pis");
        p.Add("AliqPis", &T::GetAliqPis, &T::SetAliqPis).Coluna("aliq_pis");
        p.Add("ValorPis", &T::GetValorPis, &T::SetValorPis).Coluna("valor_pis");
        p.Add("BaseCalcCofins", &T::GetBaseCalcCofins, &T::SetBaseCalcCofins)
            .Coluna("base_calc_cofins");
        p.Add("AliqCofins", &T::GetAliqCofins, &T::SetAliqCofins).Coluna("aliq_cofins");
        p.Add("ValorCofins", &T::GetValorCofins, &T::SetValorCofins).Coluna("valor_cofins");
        p.Add("Base_Calc_Icms_Sub_Ret", &T::GetBase_Calc_Icms_Sub_Ret,
              &T::SetBase_Calc_Icms_Sub_Ret)
            .Coluna("base_calc_icms_sub_ret");
        p.Add("Valor_Icms_Sub_Ret", &T::GetValor_Icms_Sub_Ret, &T::SetValor_Icms_Sub_Ret)
            .Coluna("valor_icms_sub_ret");
        p.Add("Mensagem", &T::GetMensagem, &T::SetMensagem);
        p.Add("NumItem", &T::GetNumItem, &T::SetNumItem).Coluna("num_item");
        p.Add("TotTrib", &T::GetTotTrib, &T::SetTotTrib).Coluna("tot_trib");
        p.Add("PercCredSN", &T::GetPercCredSN, &T::SetPercCredSN).Coluna("perc_aplic_calc_credito");
        p.Add("ValCredICMSSN", &T::GetValCredICMSSN, &T::SetValCredICMSSN)
            .Coluna("valor_cred_icms");
        p.Add("BaseCalcISSQN", &T::GetBaseCalcISSQN, &T::SetBaseCalcISSQN)
            .Coluna("base_calc_issqn");
        p.Add("ValorDeducoesISSQN", &T::GetValorDeducoesISSQN, &T::SetValorDeducoesISSQN)
            .Coluna("deducao_issqn");
        p.Add("AliqISSQN", &T::GetAliqISSQN, &T::SetAliqISSQN).Coluna("aliq_issqn");
        p.Add("ValorISSQN", &T::GetValorISSQN, &T::SetValorISSQN).Coluna("valor_issqn");
        p.Add("ServicoABRASF", &T::GetServicoABRASF, &T::SetServicoABRASF);
        p.Add("IndExigibilidadeISSQN", &T::GetIndExigibilidadeISSQN, &T::SetIndExigibilidadeISSQN)
            .ColunaCom("ind_exigibilidade_issqn", IndExigibilidadeDoCodigo);
        p.Add("IncentivoFiscalISSQN", &T::GetIncentivoFiscalISSQN, &T::SetIncentivoFiscalISSQN)
            .ColunaFlagSN("ind_inc_fiscal_issqn");
        p.Add("CEST", &T::GetCEST, &T::SetCEST).Coluna("cest");
        p.Add("CodigoServicoISSQN", &T::GetCodigoServicoISSQN, &T::SetCodigoServicoISSQN)
            .Coluna("cod_lista_servicos_issqn");
        p.Add("CodServicoMunicipioISSQN", &T::GetCodServicoMunicipioISSQN,
              &T::SetCodServicoMunicipioISSQN)
            .Coluna("cod_trib_municipio_issqn");
        p.Add("Servico", &T::GetServico, &T::SetServico).ColunaFlagSN("servico");
        p.Add("ItemOperacaoID", &T::GetItemOperacaoID, &T::SetItemOperacaoID);
        p.ReadOnly("Lotes", &T::GetLotes);
    }

    TNotaFiscalItemEx() = default;
    TNotaFiscalItemEx(const TNotaFiscalItemEx&) = delete;
    ~TNotaFiscalItemEx() override;

    std::shared_ptr<INotaFiscalEx> GetNotaFiscalEx() const override { return FNota.lock(); }
    void SetNotaFiscalEx(const std::shared_ptr<INotaFiscalEx>& value) override { FNota = value; }
    std::shared_ptr<IProduto> GetProduto() const override { return FProduto; }
    void SetProduto(std::shared_ptr<IProduto> value) override { FProduto = std::move(value); }
    std::shared_ptr<ICFOP> GetCfop() const override { return FCfop; }
    void SetCfop(std::shared_ptr<ICFOP> value) override { FCfop = std::move(value); }
    Currency GetValorUnit() const override;
    void SetValorUnit(Currency value) override { FValorUnit = value; }
    int GetProdutoId() const override;
    void SetProdutoId(int value) override { FProdutoId = value; }
    std::string GetDescricao() const override;
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    std::string GetCst() const override;
    void SetCst(std::string value) override { FCst = std::move(value); }
    std::string GetOrigem() const override;
    void SetOrigem(std::string value) override { FOrigem = std::move(value); }
    std::string GetUnid() const override;
    void SetUnid(std::string value) override { FUnid = std::move(value); }
    Currency GetDescVal() const override;
    void SetDescVal(Currency value) override { FDescVal = value; }
    Currency GetValorIcms() const override;
    void SetValorIcms(Currency value) override { FValorIcms = value; }
    Currency GetValorIcmsSub() const override;
    void SetValorIcmsSub(Currency value) override { FValorIcmsSub = value; }
    Currency GetValorIpi() const override;
    void SetValorIpi(Currency value) override { FValorIpi = value; }
    std::string GetCsosn() const override;
    void SetCsosn(std::string value) override { FCsosn = std::move(value); }
    std::string GetCstPis() const override;
    void SetCstPis(std::string value) override { FCstPis = std::move(value); }
    std::string GetCstCofins() const override;
    void SetCstCofins(std::string value) override { FCstCofins = std::move(value); }
    std::string GetNcm() const override;
    void SetNcm(std::string value) override { FNcm = std::move(value); }
    std::string GetGtin14() const override;
    void SetGtin14(std::string value) override { FGtin14 = std::move(value); }
    Currency GetValorFrete() const override;
    void SetValorFrete(Currency value) override { FValorFrete = value; }
    Currency GetValorSeguro() const override;
    void SetValorSeguro(Currency value) override { FValorSeguro = value; }
    Currency GetValorOutras() const override;
    void SetValorOutras(Currency value) override { FValorOutras = value; }
    TListaMedicamento GetLista() const override;
    std::string GetGenero() const override;
    std::shared_ptr<IBaseList> GetLotes() const override { return FLotes; }
    int AdicionarLote(const std::shared_ptr<INotaFiscalItemLoteEx>& lote) override;
    bool PossuiSubstituicaoTributaria() const override;
    std::string OrigemConfiguracaoST() const override;
    void RecalcularImpostos() override;
    bool ValidarItem(std::shared_ptr<IBaseList>& mensagens) const override;
    bool GetIsItemICMS() const override;
    Currency GetTotal() const override { return FValorTotal; }
    bool AcrescentarValor(Currency valor) override;
    void Validate() const override {}
    bool IsValid() const override { return true; }

    int GetNotaFiscalItemId() const override { return FNotaFiscalItemId; }
    void SetNotaFiscalItemId(int value) override { FNotaFiscalItemId = value; }
    int GetQuant() const override { return FQuant; }
    void SetQuant(int value) override { FQuant = value; }
    Currency GetValorTotal() const override { return FValorTotal; }
    void SetValorTotal(Currency value) override { FValorTotal = value; }
    std::string GetCodProduto() const override { return FCodProduto; }
    void SetCodProduto(std::string value) override { FCodProduto = std::move(value); }
    Currency GetAliqIcms() const override { return FAliqIcms; }
    void SetAliqIcms(Currency value) override { FAliqIcms = value; }
    Currency GetDescPer1() const override { return FDescPer1; }
    void SetDescPer1(Currency value) override { FDescPer1 = value; }
    Currency GetDescPer2() const override { return FDescPer2; }
    void SetDescPer2(Currency value) override { FDescPer2 = value; }
    Currency GetBaseCalcIcms() const override { return FBaseCalcIcms; }
    void SetBaseCalcIcms(Currency value) override { FBaseCalcIcms = value; }
    Currency GetBaseCalcIcmsSub() const override { return FBaseCalcIcmsSub; }
    void SetBaseCalcIcmsSub(Currency value) override { FBaseCalcIcmsSub = value; }
    Currency GetRepasse() const override { return FRepasse; }
    void SetRepasse(Currency value) override { FRepasse = value; }
    Currency GetSubstituicaoTributaria() const override { return FSubstituicaoTributaria; }
    void SetSubstituicaoTributaria(Currency value) override { FSubstituicaoTributaria = value; }
    Currency GetIva() const override { return FIva; }
    void SetIva(Currency value) override { FIva = value; }
    Currency GetAliqIcmsSub() const override { return FAliqIcmsSub; }
    void SetAliqIcmsSub(Currency value) override { FAliqIcmsSub = value; }
    Currency GetPercReducaoIcms() const override { return FPercReducaoIcms; }
    void SetPercReducaoIcms(Currency value) override { FPercReducaoIcms = value; }
    Currency GetPercReducaoIcmsSt() const override { return FPercReducaoIcmsSt; }
    void SetPercReducaoIcmsSt(Currency value) override { FPercReducaoIcmsSt = value; }
    Currency GetPercDesc() const override { return FPercDesc; }
    void SetPercDesc(Currency value) override { FPercDesc = value; }
    Currency GetAliqIpi() const override { return FAliqIpi; }
    void SetAliqIpi(Currency value) override { FAliqIpi = value; }
    Currency GetBaseCalcPis() const override { return FBaseCalcPis; }
    void SetBaseCalcPis(Currency value) override { FBaseCalcPis = value; }
    Currency GetAliqPis() const override { return FAliqPis; }
    void SetAliqPis(Currency value) override { FAliqPis = value; }
    Currency GetValorPis() const override { return FValorPis; }
    void SetValorPis(Currency value) override { FValorPis = value; }
    Currency GetBaseCalcCofins() const override { return FBaseCalcCofins; }
    void SetBaseCalcCofins(Currency value) override { FBaseCalcCofins = value; }
    Currency GetAliqCofins() const override { return FAliqCofins; }
    void SetAliqCofins(Currency value) override { FAliqCofins = value; }
    Currency GetValorCofins() const override { return FValorCofins; }
    void SetValorCofins(Currency value) override { FValorCofins = value; }
    Currency GetBase_Calc_Icms_Sub_Ret() const override { return FBase_Calc_Icms_Sub_Ret; }
    void SetBase_Calc_Icms_Sub_Ret(Currency value) override { FBase_Calc_Icms_Sub_Ret = value; }
    Currency GetValor_Icms_Sub_Ret() const override { return FValor_Icms_Sub_Ret; }
    void SetValor_Icms_Sub_Ret(Currency value) override { FValor_Icms_Sub_Ret = value; }
    std::string GetMensagem() const override { return FMensagem; }
    void SetMensagem(std::string value) override { FMensagem = std::move(value); }
    int GetNumItem() const override { return FNumItem; }
    void SetNumItem(int value) override { FNumItem = value; }
    Currency GetTotTrib() const override { return FTotTrib; }
    void SetTotTrib(Currency value) override { FTotTrib = value; }
    Currency GetPercCredSN() const override { return FPercCredSN; }
    void SetPercCredSN(Currency value) override { FPercCredSN = value; }
    Currency GetValCredICMSSN() const override { return FValCredICMSSN; }
    void SetValCredICMSSN(Currency value) override { FValCredICMSSN = value; }
    Currency GetBaseCalcISSQN() const override { return FBaseCalcISSQN; }
    void SetBaseCalcISSQN(Currency value) override { FBaseCalcISSQN = value; }
    Currency GetValorDeducoesISSQN() const override { return FValorDeducoesISSQN; }
    void SetValorDeducoesISSQN(Currency value) override { FValorDeducoesISSQN = value; }
    Currency GetAliqISSQN() const override { return FAliqISSQN; }
    void SetAliqISSQN(Currency value) override { FAliqISSQN = value; }
    Currency GetValorISSQN() const override { return FValorISSQN; }
    void SetValorISSQN(Currency value) override { FValorISSQN = value; }
    std::shared_ptr<IServicosAbrasf> GetServicoABRASF() const override { return FServicoABRASF; }
    void SetServicoABRASF(std::shared_ptr<IServicosAbrasf> value) override {
        FServicoABRASF = std::move(value);
    }
    TIndicadorExigibilidadeISSQN GetIndExigibilidadeISSQN() const override {
        return FIndExigibilidadeISSQN;
    }
    void SetIndExigibilidadeISSQN(TIndicadorExigibilidadeISSQN value) override {
        FIndExigibilidadeISSQN = value;
    }
    bool GetIncentivoFiscalISSQN() const override { return FIncentivoFiscalISSQN; }
    void SetIncentivoFiscalISSQN(bool value) override { FIncentivoFiscalISSQN = value; }
    std::string GetCEST() const override { return FCEST; }
    void SetCEST(std::string value) override { FCEST = std::move(value); }
    std::string GetCodigoServicoISSQN() const override { return FCodigoServicoISSQN; }
    void SetCodigoServicoISSQN(std::string value) override {
        FCodigoServicoISSQN = std::move(value);
    }
    std::string GetCodServicoMunicipioISSQN() const override { return FCodServicoMunicipioISSQN; }
    void SetCodServicoMunicipioISSQN(std::string value) override {
        FCodServicoMunicipioISSQN = std::move(value);
    }
    bool GetServico() const override { return FServico; }
    void SetServico(bool value) override { FServico = value; }
    std::int64_t GetItemOperacaoID() const override { return FItemOperacaoID; }
    void SetItemOperacaoID(std::int64_t value) override { FItemOperacaoID = value; }

  private:
    const IProduto& ProdutoObrigatorio() const;
    // The zero-value checks of a valid normal-regime CST (its two digits).
    void ValidarValoresDaCst(IBaseList& m, const std::string& c2, TTipoNota tipo,
                             const std::string& titulo, int id) const;
    bool RegimeSimples() const;

    std::weak_ptr<INotaFiscalEx> FNota;
    std::shared_ptr<IProduto> FProduto;
    std::shared_ptr<ICFOP> FCfop;
    Currency FValorUnit, FDescVal, FValorIcms, FValorIcmsSub, FValorIpi, FValorFrete, FValorSeguro,
        FValorOutras;
    int FProdutoId = 0;
    std::string FDescricao, FCst, FOrigem, FUnid, FCsosn, FCstPis, FCstCofins, FNcm, FGtin14;
    int FNotaFiscalItemId{}, FQuant{}, FNumItem{};
    Currency FValorTotal{}, FAliqIcms{}, FDescPer1{}, FDescPer2{}, FBaseCalcIcms{},
        FBaseCalcIcmsSub{}, FRepasse{}, FSubstituicaoTributaria{}, FIva{}, FAliqIcmsSub{},
        FPercReducaoIcms{}, FPercReducaoIcmsSt{}, FPercDesc{}, FAliqIpi{}, FBaseCalcPis{},
        FAliqPis{}, FValorPis{}, FBaseCalcCofins{}, FAliqCofins{}, FValorCofins{},
        FBase_Calc_Icms_Sub_Ret{}, FValor_Icms_Sub_Ret{}, FTotTrib{}, FPercCredSN{},
        FValCredICMSSN{}, FBaseCalcISSQN{}, FValorDeducoesISSQN{}, FAliqISSQN{}, FValorISSQN{};
    std::string FCodProduto{}, FMensagem{}, FCEST{}, FCodigoServicoISSQN{},
        FCodServicoMunicipioISSQN{};
    TIndicadorExigibilidadeISSQN FIndExigibilidadeISSQN{};
    std::shared_ptr<IServicosAbrasf> FServicoABRASF;
    bool FIncentivoFiscalISSQN{}, FServico{};
    std::int64_t FItemOperacaoID{};
    std::shared_ptr<IBaseList> FLotes = TFactory::NewList();
    // Price and total before a recomputation added retained ST to them, so
    // that the next one starts again from them (0: none saved).
    Currency FValorUnitSalvo, FValorTotalSalvo;
};

}  // namespace zel
