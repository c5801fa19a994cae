#pragma once

#include <map>
#include <memory>
#include <vector>

#include "fiscal/produto_intf.h"

namespace zel {

class CargaDocumento;

class TProdutoDao {
  public:
    TProdutoDao() = delete;
    // The live product (apagado other than "S") with its barcodes and fiscal
    // totaliser, or none.
    static std::shared_ptr<IProduto> Carregar(int produtoId);
    // The live products of the ids, each with its barcodes and totaliser, in
    // three statements whatever the number of ids (none for the rows
    // `carga` read ahead for the branch); missing ids are absent.
    static std::map<int, std::shared_ptr<IProduto>> CarregarVarios(
        const std::vector<int>& ids, const CargaDocumento* carga = nullptr, int filialId = 0);
};

class TProdutoBarrasDao {
  public:
    TProdutoBarrasDao() = delete;
    // Appends the product's live barcodes to its BarrasList.
    static void Carregar(IProduto& produto);
};

// ":p0, :p1, ..." for n values, and the values as parameters: lists of ids
// stay bound, never glued into the text.
std::string ParametrosEmLista(std::size_t n);

}  // namespace zel
