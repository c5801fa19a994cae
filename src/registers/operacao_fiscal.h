#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/operacao_fiscal_intf.h"

namespace zel {

// A fiscal operation of the register with its per-CST details (Itens).
class TOperacaoFiscal : public Entity<TOperacaoFiscal>, public virtual IOperacaoFiscal {
  public:
    static constexpr std::string_view kClassName = "TOperacaoFiscal";
    static void DeclareProperties(PropertyTable<TOperacaoFiscal>& p) {
        p.Add("OperacoesFiscaisID", &TOperacaoFiscal::FOperacoesFiscaisID)
            .Coluna("operacoes_fiscais_id");
        p.Add("Descricao", &TOperacaoFiscal::FDescricao).Coluna("descricao");
        p.Add("NaturezaOper", &TOperacaoFiscal::FNaturezaOper).Coluna("natureza_oper");
        p.Add("Tipo", &TOperacaoFiscal::FTipo)
            .ColunaCom("tipo", [](const std::optional<std::string>& c) {
                return LetraParaTipoOperacao(c.value_or(""));
            });
        p.Add("TribICMS", &TOperacaoFiscal::FTribICMS).ColunaFlagSN("trib_icms");
        p.Add("TribICMSST", &TOperacaoFiscal::FTribICMSST).ColunaFlagSN("trib_icms_st");
        p.Add("ValorNaoTributado", &TOperacaoFiscal::FValorNaoTributado)
            .ColunaCom("valor_nao_tributado", [](const std::optional<std::string>& c) {
                return LetraParaValorNaoTributado(c.value_or(""));
            });
        p.Add("ObsFiscal", &TOperacaoFiscal::FObsFiscal).Coluna("obs_fiscal");
        p.Add("CstPis", &TOperacaoFiscal::FCstPis).Coluna("cst_pis");
        p.Add("CstCofins", &TOperacaoFiscal::FCstCofins).Coluna("cst_cofins");
        p.Add("CFOPDentro", &TOperacaoFiscal::FCFOPDentro);
        p.Add("CFOPFora", &TOperacaoFiscal::FCFOPFora);
        p.Add("Cst", &TOperacaoFiscal::FCst).Coluna("cst");
        p.Add("Csosn", &TOperacaoFiscal::FCsosn).Coluna("csosn");
        p.Add("BensAtivo", &TOperacaoFiscal::FBensAtivo).ColunaFlagSN("bens_ativo");
        p.Add("EmissaoPropria", &TOperacaoFiscal::FEmissaoPropria).ColunaFlagSN("emissao_propria");
        p.Add("TribPIS", &TOperacaoFiscal::FTribPIS).ColunaFlagSN("trib_pis");
        p.Add("TribCOFINS", &TOperacaoFiscal::FTribCOFINS).ColunaFlagSN("trib_cofins");
        p.Add("TipoDestinatario", &TOperacaoFiscal::FTipoDestinatario)
            .ColunaCom("tipo_dest", [](const std::optional<std::string>& c) {
                return LetraParaTipoDestinatario(c.value_or(""));
            });
        p.Add("TipoPreco", &TOperacaoFiscal::FTipoPreco)
            .ColunaCom("tipo_preco", [](const std::optional<std::string>& c) {
                return LetraParaTipoPreco(c.value_or(""));
            });
        p.ReadOnly("Itens", &TOperacaoFiscal::GetItens);
        p.Add("RemessaConserto", &TOperacaoFiscal::FRemessaConserto)
            .ColunaFlagSN("remessa_conserto");
        p.Add("OperacaoForaEstado", &TOperacaoFiscal::FOperacaoForaEstado)
            .ColunaFlagSN("oper_fora_estado");
    }

    int GetOperacoesFiscaisID() const override { return FOperacoesFiscaisID; }
    std::string GetDescricao() const override { return FDescricao; }
    std::string GetNaturezaOper() const override { return FNaturezaOper; }
    TTipoOperacao GetTipo() const override { return FTipo; }
    bool GetTribICMS() const override { return FTribICMS; }
    bool GetTribICMSST() const override { return FTribICMSST; }
    TValorNaoTributado GetValorNaoTributado() const override { return FValorNaoTributado; }
    std::string GetObsFiscal() const override { return FObsFiscal; }
    std::string GetCstPis() const override { return FCstPis; }
    std::string GetCstCofins() const override { return FCstCofins; }
    std::shared_ptr<ICFOP> GetCFOPDentro() const override { return FCFOPDentro; }
    std::shared_ptr<ICFOP> GetCFOPFora() const override { return FCFOPFora; }
    std::string GetCst() const override { return FCst; }
    std::string GetCsosn() const override { return FCsosn; }
    bool GetBensAtivo() const override { return FBensAtivo; }
    bool GetEmissaoPropria() const override { return FEmissaoPropria; }
    bool GetTribPIS() const override { return FTribPIS; }
    bool GetTribCOFINS() const override { return FTribCOFINS; }
    TTipoDestinatario GetTipoDestinatario() const override { return FTipoDestinatario; }
    TTipoPreco GetTipoPreco() const override { return FTipoPreco; }
    std::shared_ptr<IBaseList> GetItens() const override { return FItens; }
    bool GetRemessaConserto() const override { return FRemessaConserto; }
    bool GetOperacaoForaEstado() const override { return FOperacaoForaEstado; }
    void SetOperacoesFiscaisID(int value) override { FOperacoesFiscaisID = value; }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    void SetNaturezaOper(std::string value) override { FNaturezaOper = std::move(value); }
    void SetTipo(TTipoOperacao value) override { FTipo = value; }
    void SetTribICMS(bool value) override { FTribICMS = value; }
    void SetTribICMSST(bool value) override { FTribICMSST = value; }
    void SetValorNaoTributado(TValorNaoTributado value) override { FValorNaoTributado = value; }
    void SetObsFiscal(std::string value) override { FObsFiscal = std::move(value); }
    void SetCstPis(std::string value) override { FCstPis = std::move(value); }
    void SetCstCofins(std::string value) override { FCstCofins = std::move(value); }
    void SetCFOPDentro(std::shared_ptr<ICFOP> value) override { FCFOPDentro = std::move(value); }
    void SetCFOPFora(std::shared_ptr<ICFOP> value) override { FCFOPFora = std::move(value); }
    void SetCst(std::string value) override { FCst = std::move(value); }
    void SetCsosn(std::string value) override { FCsosn = std::move(value); }
    void SetBensAtivo(bool value) override { FBensAtivo = value; }
    void SetEmissaoPropria(bool value) override { FEmissaoPropria = value; }
    void SetTribPIS(bool value) override { FTribPIS = value; }
    void SetTribCOFINS(bool value) override { FTribCOFINS = value; }
    void SetTipoDestinatario(TTipoDestinatario value) override { FTipoDestinatario = value; }
    void SetTipoPreco(TTipoPreco value) override { FTipoPreco = value; }
    void SetRemessaConserto(bool value) override { FRemessaConserto = value; }
    void SetOperacaoForaEstado(bool value) override { FOperacaoForaEstado = value; }

  private:
    int FOperacoesFiscaisID = 0;
    std::string FDescricao;
    std::string FNaturezaOper;
    TTipoOperacao FTipo = TTipoOperacao{};
    bool FTribICMS = false;
    bool FTribICMSST = false;
    TValorNaoTributado FValorNaoTributado = TValorNaoTributado::vntNenhum;
    std::string FObsFiscal;
    std::string FCstPis;
    std::string FCstCofins;
    std::shared_ptr<ICFOP> FCFOPDentro;
    std::shared_ptr<ICFOP> FCFOPFora;
    std::string FCst;
    std::string FCsosn;
    bool FBensAtivo = false;
    bool FEmissaoPropria = false;
    bool FTribPIS = false;
    bool FTribCOFINS = false;
    TTipoDestinatario FTipoDestinatario = TTipoDestinatario{};
    TTipoPreco FTipoPreco = TTipoPreco{};
    std::shared_ptr<IBaseList> FItens = TFactory::NewList();
    bool FRemessaConserto = false;
    bool FOperacaoForaEstado = false;
};

}  // namespace zel
