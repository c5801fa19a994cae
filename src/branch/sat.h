#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/sat_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// The SAT fiscal device a cash register may hold; only its identity is kept here.
class TSAT : public Entity<TSAT>, public virtual ISAT {
  public:
    static constexpr std::string_view kClassName = "TSAT";
    static void DeclareProperties(PropertyTable<TSAT>& p) {
        p.Add("SatId", &TSAT::FSatId).Coluna("sat_id");
        p.Add("NumeroSerie", &TSAT::FNumeroSerie).Coluna("numero_serie");
        p.Add("Descricao", &TSAT::FDescricao).Coluna("descricao");
    }

    int GetSatId() const override { return FSatId; }
    std::string GetNumeroSerie() const override { return FNumeroSerie; }
    std::string GetDescricao() const override { return FDescricao; }
    void SetSatId(int value) override { FSatId = value; }
    void SetNumeroSerie(std::string value) override { FNumeroSerie = std::move(value); }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }

  private:
    int FSatId = 0;
    std::string FNumeroSerie;
    std::string FDescricao;
};

}  // namespace zel
