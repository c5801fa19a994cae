#pragma once

// Maps result rows onto entities through the columns their property tables
// declare (PropertyOption::Coluna and friends), so that a loader is its
// statement plus one call:
//
//   auto dados = dmGerente().AbreDataSetLocal("select ... from caixa where ...", {id});
//   return CarregarEntidade<ICaixa>("Caixa", *dados);   // empty result -> nullptr
//
// A mapped column that the result lacks raises, naming the column, the
// property and the class: a typo in a statement fails at its first test.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/db/dataset.h"
#include "framework/entity/base_class.h"
#include "framework/entity/factory.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/property.h"

namespace zel {

// The column positions of one class's mapped properties in one result,
// found once per result (kept with its columns, which the datasets a block
// read ahead hands out share) and reused for every row and every entity.
class MapeadorDeLinhas {
  public:
    MapeadorDeLinhas(const PropertyList& propriedades, std::string_view classe,
                     const DataSet& dados);

    // Sets every mapped property of the entity from row `linha`.
    void Ler(TBaseClass& entidade, std::size_t linha) const;

    struct Campo {
        const Property* propriedade;
        std::size_t indice;
    };

  private:
    const DataSet& dados_;
    std::shared_ptr<const std::vector<Campo>> campos_;
};

// Sets the mapped properties of an entity from the current row of the result.
void LerColunas(IBaseIntf& entidade, const DataSet& dados);

// "col1, col2, ..." of a class's mapped properties, in declaration order, for
// loaders whose statement text is ours to write.
std::string ColunasMapeadas(const PropertyList& propriedades);

namespace detail {
std::shared_ptr<IBaseIntf> NovaEntidadeDaLinha(std::string_view nomeRegistrado,
                                               const DataSet& dados, std::size_t linha,
                                               const MapeadorDeLinhas* mapeador);
TBaseClass& ComoEntidade(IBaseIntf& entidade);
}  // namespace detail

// A new entity of the registered name, read from the current row and marked
// persistent; nullptr when the result has no row at the cursor.
template <class I>
std::shared_ptr<I> CarregarEntidade(std::string_view nomeRegistrado, const DataSet& dados) {
    if (dados.Eof()) return nullptr;
    return Cast<I>(detail::NovaEntidadeDaLinha(nomeRegistrado, dados,
                                               static_cast<std::size_t>(dados.RecNo() - 1),
                                               nullptr));
}

// One new entity of the registered name per row, in order, each marked
// persistent.
template <class I>
std::vector<std::shared_ptr<I>> CarregarEntidades(std::string_view nomeRegistrado,
                                                  const DataSet& dados) {
    std::vector<std::shared_ptr<I>> saida;
    if (dados.IsEmpty()) return saida;
    auto primeira = detail::NovaEntidadeDaLinha(nomeRegistrado, dados, 0, nullptr);
    const MapeadorDeLinhas mapeador(detail::ComoEntidade(*primeira).Properties(),
                                    primeira->ClassName(), dados);
    saida.reserve(static_cast<std::size_t>(dados.RecordCount()));
    saida.push_back(Cast<I>(primeira));
    for (std::size_t i = 1; i < static_cast<std::size_t>(dados.RecordCount()); ++i)
        saida.push_back(Cast<I>(detail::NovaEntidadeDaLinha(nomeRegistrado, dados, i, &mapeador)));
    return saida;
}

// Appends one new entity per row to the list.
void AcrescentarEntidades(IBaseList& lista, std::string_view nomeRegistrado,
                          const DataSet& dados);

}  // namespace zel
