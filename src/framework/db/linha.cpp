#include "framework/db/linha.h"

#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/db/dataset.h"

namespace zel {
namespace {

Variant ValorTipado(const std::optional<std::string>& celula, const Coluna& coluna) {
    if (!celula) return Variant::Null();
    const std::string& t = *celula;
    switch (coluna.Tipo) {
        case TipoCampo::Integer:
        case TipoCampo::LargeInt:
        case TipoCampo::Boolean:
            // Read at once; the general reading only to raise its message.
            if (const auto v = LerNumero<std::int64_t>(t)) return Variant(*v);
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

std::size_t Linha::Indice(std::string_view campo) const {
    const auto i = dados_->IndiceCampo(campo);
    if (!i) throw Exception("Campo não encontrado: " + std::string(campo));
    return *i;
}

const std::optional<std::string>& Linha::Celula(std::string_view campo) const {
    return dados_->CelulasDaLinha(indice_)[Indice(campo)];
}

bool Linha::IsNull(std::string_view campo) const {
    return !Celula(campo).has_value();
}

std::string Linha::AsString(std::string_view campo) const {
    return Celula(campo).value_or(std::string());
}

int Linha::AsInteger(std::string_view campo) const {
    return Valor(campo).AsInteger();
}
std::int64_t Linha::AsInt64(std::string_view campo) const {
    return Valor(campo).AsInt64();
}
double Linha::AsFloat(std::string_view campo) const {
    return Valor(campo).AsFloat();
}
TDateTime Linha::AsDateTime(std::string_view campo) const {
    return Valor(campo).AsDateTime();
}
bool Linha::AsBoolean(std::string_view campo) const {
    return Valor(campo).AsBoolean();
}

Currency Linha::AsCurrency(std::string_view campo) const {
    return AsCurrency(Indice(campo));
}

Currency Linha::AsCurrency(std::size_t coluna) const {
    const auto& c = dados_->CelulasDaLinha(indice_).at(coluna);
    if (!c) return Currency();
    const auto tipo = dados_->Colunas()[coluna].Tipo;
    if (tipo == TipoCampo::Float || tipo == TipoCampo::Date || tipo == TipoCampo::DateTime) {
        return Valor(coluna).AsCurrency();
    }
    return Currency::Parse(*c);
}

Variant Linha::Valor(std::string_view campo) const {
    return Valor(Indice(campo));
}

Variant Linha::Valor(std::size_t coluna) const {
    return ValorTipado(dados_->CelulasDaLinha(indice_).at(coluna), dados_->Colunas().at(coluna));
}

}  // namespace zel
