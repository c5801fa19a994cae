#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/distrito_ibge_intf.h"

namespace zel {

// A district of a city.
class TDistritoIBGE : public Entity<TDistritoIBGE>, public virtual IDistritoIBGE {
  public:
    static constexpr std::string_view kClassName = "TDistritoIBGE";
    static void DeclareProperties(PropertyTable<TDistritoIBGE>& p) {
        p.Add("DistritoId", &TDistritoIBGE::FDistritoId);
        p.Add("Cidade", &TDistritoIBGE::FCidade);
        p.Add("Nome", &TDistritoIBGE::FNome);
    }

    int GetDistritoId() const override { return FDistritoId; }
    std::shared_ptr<ICidadeIBGE> GetCidade() const override { return FCidade; }
    std::string GetNome() const override { return FNome; }
    void SetDistritoId(int value) override { FDistritoId = value; }
    void SetCidade(std::shared_ptr<ICidadeIBGE> value) override { FCidade = std::move(value); }
    void SetNome(std::string value) override { FNome = std::move(value); }

  private:
    int FDistritoId = 0;
    std::shared_ptr<ICidadeIBGE> FCidade;
    std::string FNome;
};

}  // namespace zel
