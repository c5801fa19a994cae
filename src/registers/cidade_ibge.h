#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/cidade_ibge_intf.h"

namespace zel {

// A city of the register with its seven-digit IBGE code.
class TCidadeIBGE : public Entity<TCidadeIBGE, TPersistentClass>, public virtual ICidadeIBGE {
  public:
    static constexpr std::string_view kClassName = "TCidadeIBGE";
    static void DeclareProperties(PropertyTable<TCidadeIBGE>& p) {
        p.Add("CidadeId", &TCidadeIBGE::FCidadeId).Coluna("cidade_id");
        p.Add("NomeCidade", &TCidadeIBGE::FNomeCidade).Coluna("nome_cidade");
        p.Add("CodCidadeIbge", &TCidadeIBGE::FCodCidadeIbge).Coluna("cod_cidade_ibge");
        p.Add("Uf", &TCidadeIBGE::FUf).Coluna("uf");
    }

    int GetCidadeId() const override { return FCidadeId; }
    std::string GetNomeCidade() const override { return FNomeCidade; }
    std::string GetCodCidadeIbge() const override { return FCodCidadeIbge; }
    std::string GetUf() const override { return FUf; }
    void SetCidadeId(int value) override { FCidadeId = value; }
    void SetNomeCidade(std::string value) override { FNomeCidade = std::move(value); }
    void SetCodCidadeIbge(std::string value) override { FCodCidadeIbge = std::move(value); }
    void SetUf(std::string value) override { FUf = std::move(value); }

  private:
    int FCidadeId = 0;
    std::string FNomeCidade;
    std::string FCodCidadeIbge;
    std::string FUf;
};

}  // namespace zel
