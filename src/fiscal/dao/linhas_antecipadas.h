#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/data/dm_gerente.h"
#include "framework/db/dataset.h"

namespace zel {

// The rows one statement gave for many keys at once (the documents of a
// block, the products of all their items), handed out per key as if each
// had been read on its own, in the order the server sent them.
class LinhasAntecipadas {
  public:
    LinhasAntecipadas() = default;
    // `pedidas` are the keys the statement asked for: a key asked that came
    // back without rows has none. The key is the value of column `coluna`;
    // with `soltarColuna` that column (added only to group the rows) is
    // left out of the rows handed out.
    LinhasAntecipadas(const DataSet& dados, const std::string& coluna,
                      const std::vector<std::string>& pedidas, bool soltarColuna);

    // The rows of these keys as one dataset; nullptr when one of them was
    // not asked for (the caller reads it on its own).
    std::unique_ptr<DataSet> De(const std::vector<std::string>& chaves) const;

  private:
    // Shared by every dataset handed out: what the loads resolve on the
    // columns (a row mapper's positions) is resolved once per block.
    std::shared_ptr<const CabecalhoDados> cabecalho_ =
        std::make_shared<const CabecalhoDados>(std::vector<Coluna>{});
    // Shared with the datasets handed out: a row is copied only when the
    // grouping column must be cut from its middle.
    std::vector<std::shared_ptr<const DataSet::Celulas>> linhas_;
    std::unordered_map<std::string, std::vector<std::size_t>> porChave_;
    std::unordered_set<std::string> pedidas_;
};

// An "in (...)" list of bound parameters for many keys. Its length is
// rounded up to a power of two (the last key repeated), so that the
// statements of different blocks share a few prepared texts.
struct ListaEmBloco {
    std::string Texto;  // "(:b0, :b1, ...)"
    ListaParametros Valores;
};
ListaEmBloco MontarListaEmBloco(const std::vector<Variant>& chaves, const std::string& prefixo);

}  // namespace zel
