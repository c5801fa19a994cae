#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/lote_ex_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// Registered as "Lote", the name the suite creates it by.
class TLoteEx : public Entity<TLoteEx>, public virtual ILoteEx {
    using T = TLoteEx;

  public:
    static constexpr std::string_view kClassName = "TLoteEx";
    static constexpr std::string_view kNomeRegistrado = "Lote";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("FilLogica_Id", &T::FFilLogica_Id).Coluna("fillogica_id");
        p.Add("Lote_Id", &T::FLote_Id).Coluna("lote_novo_id");
        p.Add("Lote", &T::FLote).Coluna("lote");
        p.Add("Validade", &T::FValidade).AsDate().Coluna("validade");
        p.Add("Fabricacao", &T::FFabricacao).AsDate().Coluna("fabricacao");
        p.Add("Estoque", &T::FEstoque).Coluna("estoque");
        p.Add("DtAlteracao", &T::FDtAlteracao).Coluna("dtalteracao");
        p.Add("ProdutoId", &T::FProdutoId).Coluna("produto_id");
        p.Add("Produto", &T::GetProduto, &T::SetProduto);
    }
    int GetFilLogica_Id() const override { return FFilLogica_Id; }
    int GetLote_Id() const override { return FLote_Id; }
    std::string GetLote() const override { return FLote; }
    TDateTime GetValidade() const override { return FValidade; }
    TDateTime GetFabricacao() const override { return FFabricacao; }
    int GetEstoque() const override { return FEstoque; }
    TDateTime GetDtAlteracao() const override { return FDtAlteracao; }
    int GetProdutoId() const override { return FProdutoId; }
    std::shared_ptr<IProduto> GetProduto() const override { return FProduto; }
    void SetProduto(std::shared_ptr<IProduto> value) override { FProduto = std::move(value); }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FFilLogica_Id = 0, FLote_Id = 0, FEstoque = 0, FProdutoId = 0;
    std::string FLote;
    TDateTime FValidade, FFabricacao, FDtAlteracao;
    std::shared_ptr<IProduto> FProduto;
};

}  // namespace zel
