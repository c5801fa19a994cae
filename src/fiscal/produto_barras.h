#pragma once

#include <string>
#include <string_view>

#include "fiscal/produto_barras_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TProdutoBarras : public Entity<TProdutoBarras>, public virtual IProdutoBarras {
    using T = TProdutoBarras;

  public:
    static constexpr std::string_view kClassName = "TProdutoBarras";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("ProdutoId", &T::FProdutoId).Coluna("produto_id");
        p.Add("Barras", &T::FBarras).Coluna("barras");
    }
    int GetProdutoId() const override { return FProdutoId; }
    std::string GetBarras() const override { return FBarras; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FProdutoId = 0;
    std::string FBarras;
};

}  // namespace zel
