#pragma once

// The per-class property table: what the entity framework enumerates, reads,
// writes and serialises. A class declares its own properties once, in order;
// the table of a class is its ancestors' table followed by its own.
//
//   class TCaixa : public Entity<TCaixa>, public virtual ICaixa {
//   public:
//       static constexpr std::string_view kClassName = "TCaixa";
//       static void DeclareProperties(PropertyTable<TCaixa>& p) {
//           p.Add("Id", &TCaixa::FId);                          // field: read/write
//           p.Add("Nome", &TCaixa::GetNome, &TCaixa::SetNome);  // getter + setter
//           p.Add("Abertura", &TCaixa::FAbertura).AsDate();     // TDate, not TDateTime
//           p.ReadOnly("Itens", &TCaixa::FItens);               // list filled in place
//       }
//       ...
//   };
//
// The kind and type name come from the C++ type:
//   int -> Integer "Integer"          std::int64_t -> Int64 "Int64"
//   double -> Float "Double"          Currency -> Float "Currency"
//   TDateTime -> Float "TDateTime"    (.AsDate() -> "TDate")
//   std::string -> String "string"    char -> Char "Char"
//   bool -> Enumeration "Boolean"     enum E -> Enumeration (names from the enum itself)
//   Variant -> Variant "Variant"      std::shared_ptr<I> -> Interface (I an entity or list
//   interface)
//   EnumSet<E> -> Set (its name from SetNameOf(E), its elements' from the enum)
//   std::shared_ptr<C> -> Object, C a class: an entity class (derived from TBaseClass,
//   written as the entity it holds) or any class that is no interface (never written)
// Any other type does not compile.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/enum_contagem.h"
#include "framework/core/enum_nomes.h"
#include "framework/core/errors.h"
#include "framework/core/variant.h"
#include "framework/entity/enum_set.h"
#include "framework/entity/interfaces.h"

namespace zel {

class TBaseClass;

enum class PropertyKind {
    Integer,
    Int64,
    Float,
    Char,
    String,
    Enumeration,
    Variant,
    Interface,
    Set,     // a set of enumeration values
    Object,  // a plain object reference (not through an interface)
};

// Names of an enumeration's values, by ordinal from 0, and of its type,
// read from the enumeration itself (framework/core/enum_nomes.h): an enum
// used as a property needs no table of names beside it.
struct EnumNames {
    std::string_view typeName;
    std::span<const std::string_view> names;
};

struct EnumOrdinal {
    int value = 0;
    bool operator==(const EnumOrdinal&) const = default;
};

// The value of a set property: its elements' ordinals as bits.
struct SetMask {
    std::uint64_t bits = 0;
    bool operator==(const SetMask&) const = default;
};

// The value of an object property. `entity` is the same object seen as an
// entity, null for objects of other classes; `type` names the C++ type
// `object` points to when it is not an entity.
struct ObjectRef {
    std::shared_ptr<void> object;
    TBaseClass* entity = nullptr;
    const std::type_info* type = nullptr;
};

// A property value in its native C++ form (the order matches ValueType).
using PropertyValue =
    std::variant<int, std::int64_t, double, Currency, TDateTime, std::string, char, EnumOrdinal,
                 Variant, std::shared_ptr<IInterface>, SetMask, ObjectRef>;
enum class ValueType {
    Int,
    Int64,
    Double,
    Currency,
    DateTime,
    String,
    Char,
    Enum,
    Variant,
    Interface,
    Set,
    Object
};

// How the text of a mapped database column becomes the property's value.
enum class LeituraColuna {
    Natural,      // by the property's type: integer, Int64, double, Currency from its
                  // decimal text, date, text, first character; NULL gives the type's zero
    FlagSN,       // bool: true only for exactly "S" (the suite's text flags)
    Embaralhado,  // std::string stored scrambled: deciphered on read, empty stays empty
    Ordinal,      // enum: the integer column is the value's ordinal (range checked)
    Conversor,    // a function of the entity's own from the cell text (NULL = nullopt)
};

// The column a property is read from, when a loader maps a row onto an entity.
struct ColunaMapeada {
    std::string nome;
    LeituraColuna leitura = LeituraColuna::Natural;
    // Only for LeituraColuna::Conversor.
    std::function<PropertyValue(const std::optional<std::string>&)> converter;
};

// The cell of a mapped column read as a property of each simple type reads
// it (LeituraColuna::Natural); the row mapper implements it over its result.
class CelulaColuna {
  public:
    virtual int Inteiro() const = 0;
    virtual std::int64_t Inteiro64() const = 0;
    virtual double Real() const = 0;
    virtual Currency Moeda() const = 0;
    virtual TDateTime DataHora() const = 0;
    virtual std::string Texto() const = 0;
    virtual char Caractere() const = 0;
    virtual Variant Valor() const = 0;

  protected:
    ~CelulaColuna() = default;
};

// One entry of a class's property table. Getter and setter work on any
// object of the declaring class or a descendant.
struct Property {
    std::string name;
    ValueType valueType{};
    std::string typeName;
    EnumNames enumNames{};  // for ValueType::Enum, and the elements of ValueType::Set
    std::function<PropertyValue(const TBaseClass&)> get;
    // Empty for read-only properties. An interface value that the property's
    // declared interface does not accept is ignored.
    std::function<void(TBaseClass&, PropertyValue)> set;
    // The same for a property of a simple type, straight from its column's
    // cell: loading a row sets each column without a PropertyValue between.
    std::function<void(TBaseClass&, const CelulaColuna&)> setDaCelula;
    // The database column of the property, when its loader maps rows.
    std::optional<ColunaMapeada> coluna;

    bool IsReadOnly() const { return !set; }
    PropertyKind Kind() const;
    bool IsDate() const;  // declared TDateTime or TDate
};

using PropertyList = std::vector<Property>;

// Lookup by name ignoring the case of ASCII letters; nullptr when absent.
const Property* FindProperty(const PropertyList& list, std::string_view name);

namespace detail {

template <class T>
inline constexpr bool kSempreFalso = false;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

inline constexpr std::string_view kNomesBoolean[] = {"False", "True"};

template <class E>
constexpr EnumNames NomesDe() {
    return {kNomeDoTipoEnum<E>, kNomesDoEnum<E>};
}

std::string NomeCurtoDoTipo(const std::type_info& tipo);  // without namespaces

// Conversions between a property's C++ type and PropertyValue.
template <class T>
struct Traits {
    static_assert(kSempreFalso<T>,
                  "property type not supported: use int, std::int64_t, double, Currency, "
                  "TDateTime, std::string, char, bool, an enum, Variant or std::shared_ptr<I>");
};

template <class T, ValueType VT>
struct TraitsSimples {
    static constexpr ValueType kTipo = VT;
    static EnumNames Enum() { return {}; }
    static PropertyValue Para(const T& v) { return v; }
    static T De(PropertyValue v) { return std::get<T>(std::move(v)); }
};
template <>
struct Traits<int> : TraitsSimples<int, ValueType::Int> {
    static std::string Nome() { return "Integer"; }
};
template <>
struct Traits<std::int64_t> : TraitsSimples<std::int64_t, ValueType::Int64> {
    static std::string Nome() { return "Int64"; }
};
template <>
struct Traits<double> : TraitsSimples<double, ValueType::Double> {
    static std::string Nome() { return "Double"; }
};
template <>
struct Traits<Currency> : TraitsSimples<Currency, ValueType::Currency> {
    static std::string Nome() { return "Currency"; }
};
template <>
struct Traits<TDateTime> : TraitsSimples<TDateTime, ValueType::DateTime> {
    static std::string Nome() { return "TDateTime"; }
};
template <>
struct Traits<std::string> : TraitsSimples<std::string, ValueType::String> {
    static std::string Nome() { return "string"; }
};
template <>
struct Traits<char> : TraitsSimples<char, ValueType::Char> {
    static std::string Nome() { return "Char"; }
};
template <>
struct Traits<Variant> : TraitsSimples<Variant, ValueType::Variant> {
    static std::string Nome() { return "Variant"; }
};

template <>
struct Traits<bool> {
    static constexpr ValueType kTipo = ValueType::Enum;
    static std::string Nome() { return "Boolean"; }
    static EnumNames Enum() { return {"Boolean", kNomesBoolean}; }
    static PropertyValue Para(bool v) { return EnumOrdinal{v ? 1 : 0}; }
    static bool De(PropertyValue v) { return std::get<EnumOrdinal>(v).value != 0; }
};

template <class E>
requires std::is_enum_v<E>
struct Traits<E> {
    // Refuses, at the declaration, an enum whose values have a gap.
    static_assert(kNomesDoEnum<E>.size() == kQuantidadeDeValores<E>);
    static constexpr ValueType kTipo = ValueType::Enum;
    static EnumNames Enum() { return NomesDe<E>(); }
    static std::string Nome() { return std::string(Enum().typeName); }
    static PropertyValue Para(E v) { return EnumOrdinal{static_cast<int>(v)}; }
    static E De(PropertyValue v) { return static_cast<E>(std::get<EnumOrdinal>(v).value); }
};

template <class E>
struct Traits<EnumSet<E>> {
    static_assert(
        requires { std::string_view(SetNameOf(E{})); },
        "a set property needs SetNameOf(E), the set type's name, next to the enum (see EnumSet)");
    static_assert(kNomesDoEnum<E>.size() == kQuantidadeDeValores<E>);
    static constexpr ValueType kTipo = ValueType::Set;
    static EnumNames Enum() { return NomesDe<E>(); }
    static std::string Nome() { return std::string(SetNameOf(E{})); }
    static PropertyValue Para(const EnumSet<E>& v) { return SetMask{v.Mask()}; }
    static EnumSet<E> De(PropertyValue v) {
        return EnumSet<E>::FromMask(std::get<SetMask>(v).bits);
    }
};

// An entity class, or a class that is neither an entity nor an interface.
template <class C>
concept ClasseDeObjeto =
    std::is_class_v<C> && (std::is_base_of_v<TBaseClass, C> || !std::is_base_of_v<IInterface, C>);

// Object kind: the declared class's name; an object of another class reads
// as none.
template <class C>
requires ClasseDeObjeto<C>
struct Traits<std::shared_ptr<C>> {
    static constexpr ValueType kTipo = ValueType::Object;
    static std::string Nome() {
        if constexpr (std::is_base_of_v<TBaseClass, C>) {
            return std::string(C::kClassName);
        } else {
            return NomeCurtoDoTipo(typeid(C));
        }
    }
    static EnumNames Enum() { return {}; }
    static PropertyValue Para(const std::shared_ptr<C>& v) {
        ObjectRef r;
        if (!v) return r;
        r.object = std::const_pointer_cast<std::remove_cv_t<C>>(v);
        if constexpr (std::is_base_of_v<TBaseClass, C>) {
            r.entity = const_cast<std::remove_cv_t<C>*>(v.get());
        } else {
            r.type = &typeid(C);
        }
        return r;
    }
    static std::shared_ptr<C> De(PropertyValue v) {
        const ObjectRef r = std::get<ObjectRef>(std::move(v));
        if constexpr (std::is_base_of_v<TBaseClass, C>) {
            auto* objeto = dynamic_cast<C*>(r.entity);
            if (objeto == nullptr) return nullptr;
            return std::shared_ptr<C>(r.object, objeto);
        } else {
            if (r.entity != nullptr || r.type == nullptr || *r.type != typeid(C)) return nullptr;
            return std::static_pointer_cast<C>(r.object);
        }
    }
};

template <class I>
requires(!ClasseDeObjeto<I>)
struct Traits<std::shared_ptr<I>> {
    static_assert(std::is_base_of_v<IInterface, I>,
                  "an interface property holds an interface derived from IBaseIntf or IBaseList");
    static constexpr ValueType kTipo = ValueType::Interface;
    static std::string Nome() { return NomeCurtoDoTipo(typeid(I)); }
    static EnumNames Enum() { return {}; }
    static PropertyValue Para(const std::shared_ptr<I>& v) {
        return std::shared_ptr<IInterface>(v);
    }
    static std::shared_ptr<I> De(PropertyValue v) {
        return std::dynamic_pointer_cast<I>(std::get<std::shared_ptr<IInterface>>(v));
    }
};

// The value parameter of a setter: of a member function (Self::Set(T)) or of
// a callable on (Self&, T). Void when it cannot be told (a generic lambda).
template <class F>
struct ParametroDoSetter {
    using Tipo = typename ParametroDoSetter<decltype(&F::operator())>::Tipo;
};
template <class C, class R, class P>
struct ParametroDoSetter<R (C::*)(P)> {
    using Tipo = P;
};
template <class C, class R, class P>
struct ParametroDoSetter<R (C::*)(P) noexcept> {
    using Tipo = P;
};
template <class C, class R, class O, class P>
struct ParametroDoSetter<R (C::*)(O&, P) const> {
    using Tipo = P;
};
template <class C, class R, class O, class P>
struct ParametroDoSetter<R (C::*)(O&, P)> {
    using Tipo = P;
};
template <class R, class O, class P>
struct ParametroDoSetter<R (*)(O&, P)> {
    using Tipo = P;
};

template <class F>
concept SetterComTipo = requires { typename ParametroDoSetter<F>::Tipo; };

// The simple types a column's cell sets directly (CelulaColuna).
template <class T>
concept LidoDaCelula =
    std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
    std::is_same_v<T, Currency> || std::is_same_v<T, TDateTime> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, char> || std::is_same_v<T, Variant>;

template <class T>
requires LidoDaCelula<T>
T LerCelula(const CelulaColuna& c) {
    if constexpr (std::is_same_v<T, int>) return c.Inteiro();
    else if constexpr (std::is_same_v<T, std::int64_t>) return c.Inteiro64();
    else if constexpr (std::is_same_v<T, double>) return c.Real();
    else if constexpr (std::is_same_v<T, Currency>) return c.Moeda();
    else if constexpr (std::is_same_v<T, TDateTime>) return c.DataHora();
    else if constexpr (std::is_same_v<T, std::string>) return c.Texto();
    else if constexpr (std::is_same_v<T, char>) return c.Caractere();
    else return c.Valor();
}

[[noreturn]] void FalhaPropriedadeDuplicada(std::string_view classe, const std::string& nome);
[[noreturn]] void FalhaColunaSomenteLeitura(const std::string& nome);

}  // namespace detail

// Returned by the Add/ReadOnly calls to refine the property just declared,
// whose C++ type is T.
template <class T>
class PropertyOption {
  public:
    PropertyOption(PropertyList& list, std::size_t index) : list_(list), index_(index) {}

    // Declares a TDateTime property with the type name "TDate".
    PropertyOption& AsDate() {
        static_assert(std::is_same_v<T, TDateTime>, "AsDate() is for TDateTime properties");
        list_[index_].typeName = "TDate";
        return *this;
    }

    // The database column the property is read from (see LeituraColuna),
    // read by the property's type.
    PropertyOption& Coluna(std::string nome) {
        static_assert(!std::is_same_v<T, bool>,
                      "a bool column is a flag: use ColunaFlagSN or ColunaCom");
        static_assert(!std::is_enum_v<T>, "an enum column: use ColunaOrdinal or ColunaCom");
        static_assert(detail::Traits<T>::kTipo != ValueType::Set, "a set column: use ColunaCom");
        static_assert(!detail::IsSharedPtr<T>::value,
                      "an entity or list is loaded by its own loader, not from a column");
        return Mapear(std::move(nome), LeituraColuna::Natural);
    }
    // A "S"/"N" text column: true only for exactly "S".
    PropertyOption& ColunaFlagSN(std::string nome) {
        static_assert(std::is_same_v<T, bool>, "ColunaFlagSN is for bool properties");
        return Mapear(std::move(nome), LeituraColuna::FlagSN);
    }
    // A text the suite stores scrambled; the property holds it deciphered.
    PropertyOption& ColunaEmbaralhada(std::string nome) {
        static_assert(std::is_same_v<T, std::string>,
                      "ColunaEmbaralhada is for std::string properties");
        return Mapear(std::move(nome), LeituraColuna::Embaralhado);
    }
    // An integer column holding the enum's ordinal; out of range raises.
    PropertyOption& ColunaOrdinal(std::string nome) {
        static_assert(std::is_enum_v<T>, "ColunaOrdinal is for enum properties");
        return Mapear(std::move(nome), LeituraColuna::Ordinal);
    }
    // Any other rule: conversor(const std::optional<std::string>& celula) -> T,
    // where an empty optional is NULL. Stored letters go through the code maps.
    template <class Conversor>
    PropertyOption& ColunaCom(std::string nome, Conversor conversor) {
        static_assert(
            std::is_same_v<std::remove_cvref_t<std::invoke_result_t<
                               Conversor, const std::optional<std::string>&>>,
                           T>,
            "the converter must take (const std::optional<std::string>&) and return the "
            "property's type");
        Mapear(std::move(nome), LeituraColuna::Conversor);
        list_[index_].coluna->converter = [conversor](const std::optional<std::string>& c) {
            return detail::Traits<T>::Para(conversor(c));
        };
        return *this;
    }

  private:
    PropertyOption& Mapear(std::string nome, LeituraColuna leitura) {
        Property& p = list_[index_];
        if (p.IsReadOnly()) detail::FalhaColunaSomenteLeitura(p.name);
        p.coluna = ColunaMapeada{std::move(nome), leitura, {}};
        return *this;
    }

    PropertyList& list_;
    std::size_t index_;
};

// Collects the properties of class Self, after those inherited. Getters are
// data members or callables on `const Self&` (const member functions,
// lambdas); setters are callables on `(Self&, T)`.
template <class Self>
class PropertyTable {
  public:
    template <class Getter>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter, const Self&>>;

    explicit PropertyTable(PropertyList inherited) : props_(std::move(inherited)) {}
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    // A data member, read and written directly.
    template <class Field>
    requires std::is_member_object_pointer_v<Field>
    auto Add(std::string name, Field field) {
        using T = ValueOf<Field>;
        return Add(std::move(name), field, [field](Self& o, T v) { o.*field = std::move(v); });
    }

    template <class Getter, class Setter>
    PropertyOption<ValueOf<Getter>> Add(std::string name, Getter getter, Setter setter) {
        using T = ValueOf<Getter>;
        static_assert(std::is_invocable_v<Setter, Self&, T>,
                      "the setter must accept (Self&, value of the getter's type)");
        if constexpr (detail::SetterComTipo<Setter>) {
            static_assert(
                std::is_same_v<std::remove_cvref_t<typename detail::ParametroDoSetter<Setter>::Tipo>,
                               T>,
                "the setter's parameter must have exactly the getter's type");
        }
        Property p = Make<T>(std::move(name), getter);
        p.set = [setter](TBaseClass& o, PropertyValue v) {
            if constexpr (detail::IsSharedPtr<T>::value) {
                // Interface and object kinds: an object without the declared
                // interface, or not of the declared class, is not assigned.
                bool assigned = false;
                if constexpr (detail::Traits<T>::kTipo == ValueType::Object) {
                    assigned = std::get<ObjectRef>(v).object != nullptr;
                } else {
                    assigned = std::get<std::shared_ptr<IInterface>>(v) != nullptr;
                }
                T valor = detail::Traits<T>::De(std::move(v));
                if (assigned && !valor) return;
                std::invoke(setter, static_cast<Self&>(o), std::move(valor));
            } else {
                std::invoke(setter, static_cast<Self&>(o), detail::Traits<T>::De(std::move(v)));
            }
        };
        if constexpr (detail::LidoDaCelula<T>) {
            p.setDaCelula = [setter](TBaseClass& o, const CelulaColuna& c) {
                std::invoke(setter, static_cast<Self&>(o), detail::LerCelula<T>(c));
            };
        }
        return Push<T>(std::move(p));
    }

    template <class Getter>
    PropertyOption<ValueOf<Getter>> ReadOnly(std::string name, Getter getter) {
        return Push<ValueOf<Getter>>(Make<ValueOf<Getter>>(std::move(name), getter));
    }

    PropertyList Build() && { return std::move(props_); }

  private:

    template <class T, class Getter>
    static Property Make(std::string name, Getter getter) {
        static_assert(std::is_invocable_v<Getter, const Self&>,
                      "the getter must be callable on a const object (a const member function)");
        Property p;
        p.name = std::move(name);
        p.valueType = detail::Traits<T>::kTipo;
        p.typeName = detail::Traits<T>::Nome();
        p.enumNames = detail::Traits<T>::Enum();
        p.get = [getter](const TBaseClass& o) {
            return detail::Traits<T>::Para(std::invoke(getter, static_cast<const Self&>(o)));
        };
        return p;
    }

    template <class T>
    PropertyOption<T> Push(Property p) {
        if (FindProperty(props_, p.name) != nullptr)
            detail::FalhaPropriedadeDuplicada(Self::kClassName, p.name);
        props_.push_back(std::move(p));
        return PropertyOption<T>(props_, props_.size() - 1);
    }

    PropertyList props_;
};

}  // namespace zel
