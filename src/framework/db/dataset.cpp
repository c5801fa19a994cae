#include "framework/db/dataset.h"

#include <algorithm>
#include <cctype>

#include "framework/core/errors.h"

namespace zel {
namespace {

bool MesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

Variant ValorTipado(const std::optional<std::string>& celula, const TColuna& coluna) {
    if (!celula) return Variant::Null();
    const std::string& t = *celula;
    switch (coluna.Tipo) {
        case TipoCampo::Integer:
        case TipoCampo::LargeInt:
        case TipoCampo::Boolean:
            return Variant(Variant(t).AsInt64());
        case TipoCampo::Float:
            return Variant(Variant(t).AsFloat());
        case TipoCampo::Currency:
            return Variant(Currency::Parse(t));
        case TipoCampo::Date:
        case TipoCampo::DateTime:
            return Variant(Variant(t).AsDateTime());
        default:
            return Variant(t);
    }
}

}  // namespace

void TDataSet::AcrescentarLinha(Celulas celulas) {
    if (celulas.size() != colunas_.size()) {
        throw Exception("Linha com " + std::to_string(celulas.size()) + " valores para " +
                        std::to_string(colunas_.size()) + " colunas.");
    }
    linhas_.push_back(std::move(celulas));
}

std::optional<std::size_t> TDataSet::IndiceCampo(std::string_view campo) const {
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        if (MesmoNome(colunas_[i].Nome, campo)) return i;
    }
    return std::nullopt;
}

TLinha TDataSet::Atual() const {
    if (Eof()) throw Exception("Não há registro atual no conjunto de dados.");
    return TLinha(*this, cursor_);
}

TLinha TDataSet::Linha(std::size_t indice) const {
    if (indice >= linhas_.size()) throw Exception("Registro fora do conjunto de dados.");
    return TLinha(*this, indice);
}

const std::optional<std::string>& TLinha::Celula(std::string_view campo) const {
    const auto i = dados_->IndiceCampo(campo);
    if (!i) throw Exception("Campo não encontrado: " + std::string(campo));
    return dados_->CelulasDaLinha(indice_)[*i];
}

bool TLinha::IsNull(std::string_view campo) const {
    return !Celula(campo).has_value();
}

std::string TLinha::AsString(std::string_view campo) const {
    return Celula(campo).value_or(std::string());
}

int TLinha::AsInteger(std::string_view campo) const {
    return Valor(campo).AsInteger();
}
std::int64_t TLinha::AsInt64(std::string_view campo) const {
    return Valor(campo).AsInt64();
}
double TLinha::AsFloat(std::string_view campo) const {
    return Valor(campo).AsFloat();
}
TDateTime TLinha::AsDateTime(std::string_view campo) const {
    return Valor(campo).AsDateTime();
}
bool TLinha::AsBoolean(std::string_view campo) const {
    return Valor(campo).AsBoolean();
}

Currency TLinha::AsCurrency(std::string_view campo) const {
    const auto& c = Celula(campo);
    if (!c) return Currency();
    const auto tipo = dados_->Colunas()[*dados_->IndiceCampo(campo)].Tipo;
    if (tipo == TipoCampo::Float || tipo == TipoCampo::Date || tipo == TipoCampo::DateTime) {
        return Valor(campo).AsCurrency();
    }
    return Currency::Parse(*c);
}

Variant TLinha::Valor(std::string_view campo) const {
    const auto i = dados_->IndiceCampo(campo);
    if (!i) throw Exception("Campo não encontrado: " + std::string(campo));
    return Valor(*i);
}

Variant TLinha::Valor(std::size_t coluna) const {
    return ValorTipado(dados_->CelulasDaLinha(indice_).at(coluna), dados_->Colunas().at(coluna));
}

}  // namespace zel
