/*
 * Groups the rows of one block read by the value of a key column. For a set of keys, De hands back
 * a DataSet holding just those rows in their original order. The constructor records the row
 * positions for each key and may drop the key column from the shape handed out. De first checks
 * that every key was part of the block request: a requested key with no rows adds nothing, while
 * an unrequested key makes the whole answer nullptr. MontarListaEmBloco builds a parenthesised
 * list of placeholders with their bound values.
 */
#include "fiscal/dao/linhas_antecipadas.h"

#include <algorithm>

#include "framework/core/errors.h"

namespace zel {

LinhasAntecipadas::LinhasAntecipadas(const DataSet& dados, const std::string& coluna,
                                     const std::vector<std::string>& pedidas, bool soltarColuna)
    : pedidas_(pedidas.begin(), pedidas.end()) {
    const auto indice = dados.IndiceCampo(coluna);
    if (!indice) throw Exception("Coluna " + coluna + " ausente das linhas antecipadas.");
    if (soltarColuna) {
        auto colunas = dados.Colunas();
        colunas.erase(colunas.begin() + static_cast<std::ptrdiff_t>(*indice));
        cabecalho_ = std::make_shared<const CabecalhoDados>(std::move(colunas));
    } else {
        cabecalho_ = dados.Cabecalho();
    }
    // A grouping column that comes last stays in the shared rows, past the
    // columns handed out, where no read reaches it.
    const bool cortar = soltarColuna && *indice + 1 != dados.Colunas().size();
    linhas_.reserve(static_cast<std::size_t>(dados.RecordCount()));
    for (std::size_t i = 0; i < static_cast<std::size_t>(dados.RecordCount()); ++i) {
        const auto& linha = dados.LinhaCompartilhada(i);
        // A NULL key cell is filed under the empty key.
        porChave_[(*linha)[*indice].value_or("")].push_back(linhas_.size());
        if (cortar) {
            DataSet::Celulas celulas = *linha;
            celulas.erase(celulas.begin() + static_cast<std::ptrdiff_t>(*indice));
            linhas_.push_back(std::make_shared<const DataSet::Celulas>(std::move(celulas)));
        } else {
            linhas_.push_back(linha);
        }
    }
}

std::unique_ptr<DataSet> LinhasAntecipadas::De(const std::vector<std::string>& chaves) const {
    std::vector<std::size_t> indices;
    for (const auto& c : chaves) {
        if (!pedidas_.count(c)) return nullptr;
        if (auto it = porChave_.find(c); it != porChave_.end())
            indices.insert(indices.end(), it->second.begin(), it->second.end());
    }
    // Server order, each row once even when a key came twice.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    auto dados = std::make_unique<DataSet>(cabecalho_);
    for (auto i : indices) dados->AcrescentarLinha(linhas_[i]);
    return dados;
}

ListaEmBloco MontarListaEmBloco(const std::vector<Variant>& chaves, const std::string& prefixo) {
    ListaEmBloco r;
    if (chaves.empty()) throw Exception("Lista de chaves vazia.");
    // The placeholder count is rounded up to a power of two, at least 8, and the extra slots
    // repeat the last key. For example, 10 keys give 16 placeholders, with :<prefixo>10 to
    // :<prefixo>15 all bound to the tenth key, so only a few distinct statement texts arise.
    std::size_t n = 8;
    while (n < chaves.size()) n *= 2;
    r.Texto = "(";
    for (std::size_t i = 0; i < n; ++i) {
        r.Texto += (i ? ", :" : ":") + prefixo + std::to_string(i);
        r.Valores.push_back(chaves[std::min(i, chaves.size() - 1)]);
    }
    r.Texto += ")";
    return r;
}

}  // namespace zel
