#include "framework/entity/property.h"

#include <cxxabi.h>

#include <cstdlib>

#include "framework/core/texto_ascii.h"

namespace zel {
namespace {}  // namespace

PropertyKind Property::Kind() const {
    switch (valueType) {
        case ValueType::Int:
            return PropertyKind::Integer;
        case ValueType::Int64:
            return PropertyKind::Int64;
        case ValueType::Double:
        case ValueType::Currency:
        case ValueType::DateTime:
            return PropertyKind::Float;
        case ValueType::String:
            return PropertyKind::String;
        case ValueType::Char:
            return PropertyKind::Char;
        case ValueType::Enum:
            return PropertyKind::Enumeration;
        case ValueType::Variant:
            return PropertyKind::Variant;
        case ValueType::Interface:
            return PropertyKind::Interface;
        case ValueType::Set:
            return PropertyKind::Set;
        case ValueType::Object:
            return PropertyKind::Object;
    }
    return PropertyKind::Variant;
}

bool Property::IsDate() const {
    return IguaisSemCaixaAscii(typeName, "TDateTime") || IguaisSemCaixaAscii(typeName, "TDate");
}

const Property* FindProperty(const PropertyList& list, std::string_view name) {
    for (const Property& p : list)
        if (IguaisSemCaixaAscii(p.name, name)) return &p;
    return nullptr;
}

namespace detail {

std::string NomeDoTipo(const std::type_info& tipo) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> nome(
        abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && nome ? std::string(nome.get()) : std::string(tipo.name());
}

std::string NomeCurtoDoTipo(const std::type_info& tipo) {
    const std::string nome = NomeDoTipo(tipo);
    const auto pos = nome.rfind("::");
    return pos == std::string::npos ? nome : nome.substr(pos + 2);
}

void FalhaDeInterface(const IInterface& objeto, const std::type_info& interface) {
    throw EIntfCastError("Interface não suportada: " + NomeDoTipo(typeid(objeto)) +
                         " não implementa " + NomeDoTipo(interface));
}

void FalhaPropriedadeDuplicada(std::string_view classe, const std::string& nome) {
    throw Exception("Propriedade \"" + nome + "\" declarada duas vezes em " + std::string(classe));
}

void FalhaColunaSomenteLeitura(const std::string& nome) {
    throw Exception("A propriedade \"" + nome +
                    "\" é somente leitura e não pode ser lida de uma coluna");
}

}  // namespace detail
}  // namespace zel
