#pragma once

#include <memory>

#include "fiscal/produto_intf.h"

namespace zel {

class TProdutoDao {
  public:
    TProdutoDao() = delete;
    // The live product (apagado other than "S") with its barcodes and fiscal
    // totaliser, or none.
    static std::shared_ptr<IProduto> Carregar(int produtoId);
};

class TProdutoBarrasDao {
  public:
    TProdutoBarrasDao() = delete;
    // Appends the product's live barcodes to its BarrasList.
    static void Carregar(IProduto& produto);
};

}  // namespace zel
