#include "framework/db/vinculos.h"

#include <cstring>
#include <utility>

#include "framework/core/datetime.h"

namespace zel {
namespace {

MYSQL_TIME TempoDe(TDateTime valor, bool comHora) {
    const auto p = valor.Decode();
    MYSQL_TIME t{};
    t.year = static_cast<unsigned>(p.year);
    t.month = static_cast<unsigned>(p.month);
    t.day = static_cast<unsigned>(p.day);
    if (comHora) {
        t.hour = static_cast<unsigned>(p.hour);
        t.minute = static_cast<unsigned>(p.minute);
        t.second = static_cast<unsigned>(p.second);
        t.second_part = static_cast<unsigned long>(p.millisecond) * 1000UL;
        t.time_type = MYSQL_TIMESTAMP_DATETIME;
    } else {
        t.time_type = MYSQL_TIMESTAMP_DATE;
    }
    return t;
}

}  // namespace

Vinculos::Vinculos(std::size_t n) : binds_(n), textos_(n), inteiros_(n), reais_(n), tempos_(n) {}

void Vinculos::Texto(std::size_t i, std::string valor, enum_field_types tipo) {
    textos_[i] = std::move(valor);
    binds_[i].buffer_type = tipo;
    binds_[i].buffer = textos_[i].data();
    binds_[i].buffer_length = static_cast<unsigned long>(textos_[i].size());
}

void Vinculos::Vincular(std::size_t i, const Parametro& p) {
    MYSQL_BIND& b = binds_[i];
    std::memset(&b, 0, sizeof b);
    if (p.Valor.IsNull()) {
        b.buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    const TipoCampo tipo = p.Tipo == TipoCampo::Desconhecido ? p.Valor.Tipo() : p.Tipo;
    switch (tipo) {
        case TipoCampo::Integer:
        case TipoCampo::LargeInt:
            inteiros_[i] = p.Valor.AsInt64();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &inteiros_[i];
            break;
        case TipoCampo::Boolean:
            inteiros_[i] = p.Valor.AsBoolean() ? 1 : 0;
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &inteiros_[i];
            break;
        case TipoCampo::Float:
            reais_[i] = p.Valor.AsFloat();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reais_[i];
            break;
        case TipoCampo::Currency:
            // The exact decimal text: money never passes through double.
            Texto(i, p.Valor.AsCurrency().ToString(), MYSQL_TYPE_NEWDECIMAL);
            break;
        case TipoCampo::Date:
        case TipoCampo::DateTime:
            tempos_[i] = TempoDe(p.Valor.AsDateTime(), tipo == TipoCampo::DateTime);
            b.buffer_type = tipo == TipoCampo::Date ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
            b.buffer = &tempos_[i];
            break;
        case TipoCampo::Blob:
        default: {
            const auto natureza = tipo == TipoCampo::Blob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
            // Text held as such is bound where it lies (the parameters outlive
            // the execution): a signed document is not copied once more.
            if (const auto* texto = std::get_if<std::string>(&p.Valor.Valor())) {
                b.buffer_type = natureza;
                b.buffer = const_cast<char*>(texto->data());
                b.buffer_length = static_cast<unsigned long>(texto->size());
            } else {
                Texto(i, p.Valor.AsString(), natureza);
            }
            break;
        }
    }
}

}  // namespace zel
