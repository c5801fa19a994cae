#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/produto_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TProduto : public Entity<TProduto>, public virtual IProduto {
    using T = TProduto;

  public:
    static constexpr std::string_view kClassName = "TProduto";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Produto_Id", &T::FProduto_Id).Coluna("produto_id");
        p.Add("Descricao", &T::FDescricao).Coluna("descricao");
        p.Add("Barras", &T::FBarras).Coluna("barras");
        p.Add("UnidadesCx", &T::FUnidadesCx).Coluna("qt_fr");
        p.Add("ControlaLote", &T::FControlaLote).ColunaFlagSN("controla_validade");
        p.Add("PrecoVnd", &T::FPrecoVnd).Coluna("preco_vnd");
        p.Add("SitTr", &T::FSitTr).Coluna("sittr");
        p.Add("Unidade", &T::FUnidade).Coluna("unidade");
        p.Add("Lista", &T::FLista).ColunaCom("lista", ListaDaLetra);
        p.Add("Ncm", &T::FNcm).Coluna("ncm");
        p.Add("CstPis", &T::FCstPis).Coluna("cstpis");
        p.Add("CstCofins", &T::FCstCofins).Coluna("cstcofins");
        p.Add("CodTotalFisc", &T::FCodTotalFisc).Coluna("totfisc");
        p.Add("TotalFisc", &T::GetTotalFisc, &T::SetTotalFisc);
        p.Add("Tipo", &T::FTipo).ColunaCom("tipo", TipoProdutoDaLetra);
        p.Add("Inativo", &T::FInativo).ColunaCom("inativo", InativoDaLetra);
        p.Add("Classificacao", &T::FClassificacao).Coluna("classe_produto");
        p.Add("TipoMedicamento", &T::FTipoMedicamento)
            .ColunaCom("classe_produto", TipoMedicamentoDaLetra);
        p.Add("GrupoId", &T::FGrupoId).Coluna("grupo_id");
        p.Add("PrecoCmpCaixa", &T::FPrecoCmpCaixa).Coluna("preco_cmp");
        p.Add("PrecoCusto", &T::FPrecoCusto).Coluna("preco_cmp_un");
        p.Add("Margem", &T::FMargem).Coluna("margem");
        p.Add("Margem2", &T::FMargem2).Coluna("margem2");
        p.Add("Margem3", &T::FMargem3).Coluna("margem3");
        p.Add("Preco2", &T::FPreco2).Coluna("preco2");
        p.Add("Preco3", &T::FPreco3).Coluna("preco3");
        p.Add("DescVista", &T::FDescVista).Coluna("desconto");
        p.Add("Csosn", &T::FCsosn).Coluna("csosn");
        p.Add("PrincipioAtivo", &T::FPrincipioAtivo).Coluna("desc_principio");
        p.Add("Gtin14", &T::FGtin14).Coluna("gtin14");
        p.Add("CstPisEnt", &T::FCstPisEnt).Coluna("cstpis_ent");
        p.Add("CstCofinsEnt", &T::FCstCofinsEnt).Coluna("cstcofins_ent");
        p.Add("PrecoControlado", &T::FPrecoControlado)
            .ColunaCom("tipo_preco", [](const std::optional<std::string>& c) {
                return c && !c->empty() && ((*c)[0] == 'C' || (*c)[0] == 'c');
            });
        p.Add("PercIPI", &T::FPercIPI).Coluna("ipi");
        p.Add("DataUltAgendamentoPreco", &T::FDataUltAgendamentoPreco)
            .Coluna("dt_ult_agendamento_preco");
        p.Add("GrupoPrecosId", &T::FGrupoPrecosId).Coluna("grupo_precos_id");
        p.Add("CEST", &T::FCEST).Coluna("cod_cest");
        p.ReadOnly("BarrasList", &T::GetBarrasList);
        // Computed by registers of the suite that the fiscal XML never reads.
        p.Add("ControleEspecial", &T::FControleEspecial);
        p.Add("PrecoCustoICMSSTRet", &T::FPrecoCustoICMSSTRet);
    }

    int GetProduto_Id() const override { return FProduto_Id; }
    std::string GetDescricao() const override { return FDescricao; }
    std::string GetBarras() const override { return FBarras; }
    int GetUnidadesCx() const override { return FUnidadesCx; }
    bool GetControlaLote() const override { return FControlaLote; }
    Currency GetPrecoVnd() const override { return FPrecoVnd; }
    std::string GetSitTr() const override { return FSitTr; }
    std::string GetUnidade() const override { return FUnidade; }
    TListaMedicamento GetLista() const override { return FLista; }
    std::string GetNcm() const override { return FNcm; }
    std::string GetCstPis() const override { return FCstPis; }
    std::string GetCstCofins() const override { return FCstCofins; }
    std::string GetCstPisEnt() const override { return FCstPisEnt; }
    std::string GetCstCofinsEnt() const override { return FCstCofinsEnt; }
    std::string GetCodTotalFisc() const override { return FCodTotalFisc; }
    std::shared_ptr<ITotalFisc> GetTotalFisc() const override { return FTotalFisc; }
    void SetTotalFisc(std::shared_ptr<ITotalFisc> value) override { FTotalFisc = std::move(value); }
    TTipoProduto GetTipo() const override { return FTipo; }
    TProdutoInativo GetInativo() const override { return FInativo; }
    std::string GetClassificacao() const override { return FClassificacao; }
    TTipoMedicamento GetTipoMedicamento() const override { return FTipoMedicamento; }
    int GetGrupoId() const override { return FGrupoId; }
    std::string GetCsosn() const override { return FCsosn; }
    std::string GetPrincipioAtivo() const override { return FPrincipioAtivo; }
    std::string GetGtin14() const override { return FGtin14; }
    bool GetPrecoControlado() const override { return FPrecoControlado; }
    Currency GetPercIPI() const override { return FPercIPI; }
    std::string GetCEST() const override { return FCEST; }
    std::shared_ptr<IBaseList> GetBarrasList() const override { return FBarrasList; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FProduto_Id = 0, FUnidadesCx = 0, FGrupoId = 0, FGrupoPrecosId = 0;
    std::string FDescricao, FBarras, FSitTr, FUnidade, FNcm, FCstPis, FCstCofins, FCodTotalFisc,
        FClassificacao, FCsosn, FPrincipioAtivo, FGtin14, FCstPisEnt, FCstCofinsEnt, FCEST;
    bool FControlaLote = false, FPrecoControlado = false, FControleEspecial = false;
    Currency FPrecoVnd, FPrecoCmpCaixa, FPrecoCusto, FPreco2, FPreco3, FDescVista, FPercIPI,
        FPrecoCustoICMSSTRet;
    double FMargem = 0.0, FMargem2 = 0.0, FMargem3 = 0.0;
    TListaMedicamento FLista = TListaMedicamento::lmOutras;
    TTipoProduto FTipo = TTipoProduto::tpOutros;
    TProdutoInativo FInativo = TProdutoInativo::piAtivo;
    TTipoMedicamento FTipoMedicamento = TTipoMedicamento::tmNenhum;
    TDateTime FDataUltAgendamentoPreco;
    std::shared_ptr<ITotalFisc> FTotalFisc;
    std::shared_ptr<IBaseList> FBarrasList = TFactory::NewList();
};

}  // namespace zel
