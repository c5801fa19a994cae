#include "framework/db/dataset.h"

#include <algorithm>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

// Column names are ASCII: compared without the locale's tolower (two
// library calls a character), lengths first.
bool MesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && IguaisSemCaixaAscii(a, b);
}

}  // namespace

void DataSet::AcrescentarLinha(Celulas celulas) {
    if (celulas.size() != Colunas().size()) {
        throw Exception("Linha com " + std::to_string(celulas.size()) + " valores para " +
                        std::to_string(Colunas().size()) + " colunas.");
    }
    linhas_.push_back(std::make_shared<const Celulas>(std::move(celulas)));
}

void DataSet::AcrescentarLinha(std::shared_ptr<const Celulas> celulas) {
    if (!celulas || celulas->size() < Colunas().size()) {
        throw Exception("Linha com " + std::to_string(celulas ? celulas->size() : 0) +
                        " valores para " + std::to_string(Colunas().size()) + " colunas.");
    }
    linhas_.push_back(std::move(celulas));
}

std::shared_ptr<const void> CabecalhoDados::ResolvidoBruto(
    const void* chave, const std::function<std::shared_ptr<const void>()>& criar) const {
    const std::lock_guard trava(mutex_);
    for (const auto& [k, v] : resolvidos_)
        if (k == chave) return v;
    auto novo = criar();
    resolvidos_.emplace_back(chave, novo);
    return novo;
}

std::optional<std::size_t> CabecalhoDados::IndiceCampo(std::string_view campo) const {
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        if (MesmoNome(colunas_[i].Nome, campo)) return i;
    }
    return std::nullopt;
}

Linha DataSet::Atual() const {
    if (Eof()) throw Exception("Não há registro atual no conjunto de dados.");
    return Linha(*this, cursor_);
}

Linha DataSet::LinhaNa(std::size_t indice) const {
    if (indice >= linhas_.size()) throw Exception("Registro fora do conjunto de dados.");
    return Linha(*this, indice);
}

}  // namespace zel
