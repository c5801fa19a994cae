#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/entity/entity.h"
#include "registers/serie_intf.h"

namespace zel {

// A document series; NumNota is the last number used.
class TSerie : public Entity<TSerie, TPersistentClass>, public virtual ISerie {
  public:
    static constexpr std::string_view kClassName = "TSerie";
    static void DeclareProperties(PropertyTable<TSerie>& p) {
        p.Add("SeriesId", &TSerie::FSeriesId).Coluna("series_id");
        p.Add("Serie", &TSerie::FSerie).Coluna("serie");
        p.Add("NumNota", &TSerie::FNumNota).Coluna("numnota");
        p.Add("Modelo", &TSerie::FModelo).Coluna("modelo");
        p.Add("OperacaoNota", &TSerie::FOperacaoNota)
            .ColunaCom("operacao_nota", [](const std::optional<std::string>& c) {
                return TMapTypesNotaFiscalEx::LetraParaTipoNota(c.value_or(""));
            });
        p.Add("UtilizarNfe", &TSerie::FUtilizarNfe).ColunaFlagSN("utilizar_nfe");
        p.Add("SerieCompartilhada", &TSerie::FSerieCompartilhada);
        p.Add("Cfop", &TSerie::FCfop);
        p.Add("CalcSubstTrib", &TSerie::FCalcSubstTrib).ColunaFlagSN("calc_subst_trib");
        p.Add("ST_PMC", &TSerie::FST_PMC).ColunaFlagSN("st_pmc");
        p.Add("CST", &TSerie::FCST).Coluna("cst");
        p.Add("CSTPis", &TSerie::FCSTPis).Coluna("cst_pis");
        p.Add("CSTCofins", &TSerie::FCSTCofins).Coluna("cst_cofins");
    }

    int GetSeriesId() const override { return FSeriesId; }
    std::string GetSerie() const override { return FSerie; }
    int GetNumNota() const override { return FNumNota; }
    std::string GetModelo() const override { return FModelo; }
    TTipoNota GetOperacaoNota() const override { return FOperacaoNota; }
    bool GetUtilizarNfe() const override { return FUtilizarNfe; }
    std::shared_ptr<ISerie> GetSerieCompartilhada() const override { return FSerieCompartilhada; }
    std::shared_ptr<ICFOP> GetCfop() const override { return FCfop; }
    bool GetCalcSubstTrib() const override { return FCalcSubstTrib; }
    bool GetST_PMC() const override { return FST_PMC; }
    std::string GetCST() const override { return FCST; }
    std::string GetCSTPis() const override { return FCSTPis; }
    std::string GetCSTCofins() const override { return FCSTCofins; }
    void SetSeriesId(int value) override { FSeriesId = value; }
    void SetSerie(std::string value) override { FSerie = std::move(value); }
    void SetNumNota(int value) override { FNumNota = value; }
    void SetModelo(std::string value) override { FModelo = std::move(value); }
    void SetOperacaoNota(TTipoNota value) override { FOperacaoNota = value; }
    void SetUtilizarNfe(bool value) override { FUtilizarNfe = value; }
    void SetSerieCompartilhada(std::shared_ptr<ISerie> value) override {
        FSerieCompartilhada = std::move(value);
    }
    void SetCfop(std::shared_ptr<ICFOP> value) override { FCfop = std::move(value); }
    void SetCalcSubstTrib(bool value) override { FCalcSubstTrib = value; }
    void SetST_PMC(bool value) override { FST_PMC = value; }
    void SetCST(std::string value) override { FCST = std::move(value); }
    void SetCSTPis(std::string value) override { FCSTPis = std::move(value); }
    void SetCSTCofins(std::string value) override { FCSTCofins = std::move(value); }

  private:
    int FSeriesId = 0;
    std::string FSerie;
    int FNumNota = 0;
    std::string FModelo;
    TTipoNota FOperacaoNota = TTipoNota::tnVenda;
    bool FUtilizarNfe = false;
    std::shared_ptr<ISerie> FSerieCompartilhada;
    std::shared_ptr<ICFOP> FCfop;
    bool FCalcSubstTrib = false;
    bool FST_PMC = false;
    std::string FCST;
    std::string FCSTPis;
    std::string FCSTCofins;
};

}  // namespace zel
