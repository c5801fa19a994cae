#pragma once

#include <string>
#include <string_view>

#include "fiscal/tipos_pgto_nfe_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TTiposPgtoNFe : public Entity<TTiposPgtoNFe>, public virtual ITiposPgtoNFe {
  public:
    static constexpr std::string_view kClassName = "TTiposPgtoNFe";
    static void DeclareProperties(PropertyTable<TTiposPgtoNFe>& p) {
        p.Add("TiposPgtoNFeId", &TTiposPgtoNFe::GetTiposPgtoNFeId,
              &TTiposPgtoNFe::SetTiposPgtoNFeId)
            .Coluna("tipospgto_nfe_id");
        p.Add("CodMeioPgto", &TTiposPgtoNFe::GetCodMeioPgto, &TTiposPgtoNFe::SetCodMeioPgto)
            .Coluna("cod_meio_pgto");
        p.Add("Descricao", &TTiposPgtoNFe::GetDescricao, &TTiposPgtoNFe::SetDescricao)
            .Coluna("descricao");
        p.ReadOnly("IsCartao", &TTiposPgtoNFe::GetIsCartao);
    }

    int GetTiposPgtoNFeId() const override { return FId; }
    void SetTiposPgtoNFeId(int value) override { FId = value; }
    std::string GetCodMeioPgto() const override { return FCodMeioPgto; }
    void SetCodMeioPgto(std::string value) override { FCodMeioPgto = std::move(value); }
    std::string GetDescricao() const override { return FDescricao; }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    bool GetIsCartao() const override { return FId == 3 || FId == 4; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FId = 0;
    std::string FCodMeioPgto, FDescricao;
};

}  // namespace zel
