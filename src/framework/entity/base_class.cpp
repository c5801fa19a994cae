#include "framework/entity/base_class.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "framework/core/encoding.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"
#include "framework/entity/base_helper.h"
#include "framework/entity/base_list.h"
#include "framework/entity/factory.h"
#include "framework/entity/xml_documento.h"

namespace zel {
namespace {

int OrdinalPorNome(const Property& p, std::string_view nome) {
    const auto& nomes = p.enumNames.names;
    const std::string_view t = Aparar(nome);
    for (std::size_t i = 0; i < nomes.size(); ++i)
        if (IguaisSemCaixaAscii(nomes[i], t)) return static_cast<int>(i);
    throw Exception("\"" + std::string(nome) + "\" não é um valor de " + p.typeName);
}

std::string NomeDoOrdinal(const Property& p, int ordinal) {
    const auto& nomes = p.enumNames.names;
    if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= nomes.size())
        throw Exception("Valor " + std::to_string(ordinal) + " fora de " + p.typeName +
                        " (propriedade \"" + p.name + "\")");
    return std::string(nomes[static_cast<std::size_t>(ordinal)]);
}

// A set's text: its element names in ordinal order, separated by commas.
std::string TextoDoConjunto(const Property& p, std::uint64_t bits) {
    std::string texto;
    const auto& nomes = p.enumNames.names;
    for (std::size_t i = 0; i < nomes.size() && i < 64; ++i) {
        if ((bits & (std::uint64_t{1} << i)) == 0) continue;
        if (!texto.empty()) texto += ',';
        texto += nomes[i];
    }
    return texto;
}

// Element names separated by commas, blanks around them ignored, the whole
// optionally between brackets ("[a, b]"); an empty text is the empty set.
SetMask ConjuntoDoTexto(const Property& p, std::string_view texto) {
    std::string_view t = Aparar(texto);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
    SetMask m;
    while (!t.empty()) {
        const std::size_t virgula = t.find(',');
        const std::string_view nome = Aparar(t.substr(0, virgula));
        if (!nome.empty()) m.bits |= std::uint64_t{1} << static_cast<unsigned>(OrdinalPorNome(p, nome));
        if (virgula == std::string_view::npos) break;
        t.remove_prefix(virgula + 1);
    }
    return m;
}

// A Char property holds one byte of the suite's code page, as the suite's
// own Char did: read from the first character of a UTF-8 text, written back
// as that character. Taking the first byte of the text would split an
// accented letter and write a text that no longer reads.
char CaractereDeTexto(std::string_view texto) {
    if (texto.empty()) return '\0';
    const std::u32string cps = DecodificarUtf8(texto);
    const int codigo = CodePointParaCp1252(cps.front());
    if (codigo < 0)
        throw Exception("\"" + std::string(texto) + "\" não começa por um caractere válido");
    return static_cast<char>(static_cast<unsigned char>(codigo));
}

// The value text of a property read from XML, in the property's own type.
PropertyValue ValorDeTexto(const Property& p, const std::string& texto) {
    auto numero = [&]<class T>(T*) {
        if (auto v = LerNumero<T>(texto)) return *v;
        throw Exception("\"" + texto + "\" não é um número válido");
    };
    switch (p.valueType) {
        case ValueType::Int:
            return numero(static_cast<int*>(nullptr));
        case ValueType::Int64:
            return numero(static_cast<std::int64_t*>(nullptr));
        case ValueType::Double:
            return numero(static_cast<double*>(nullptr));
        case ValueType::DateTime:
            return TDateTime(numero(static_cast<double*>(nullptr)));
        case ValueType::Currency:
            return Currency::Parse(texto);
        case ValueType::String:
            return texto;
        case ValueType::Char:
            return CaractereDeTexto(texto);
        case ValueType::Enum:
            return EnumOrdinal{OrdinalPorNome(p, texto)};
        case ValueType::Set:
            return ConjuntoDoTexto(p, texto);
        case ValueType::Variant:
            return Variant(texto);
        case ValueType::Interface:
        case ValueType::Object:
            break;
    }
    throw Exception("tipo de propriedade sem forma de texto");
}

// A configuration value converted to the property's own type.
PropertyValue ValorDeVariant(const Property& p, const Variant& v) {
    const bool texto = std::holds_alternative<std::string>(v.Valor());
    switch (p.valueType) {
        case ValueType::Int:
            return v.AsInteger();
        case ValueType::Int64:
            return v.AsInt64();
        case ValueType::Double:
            return v.AsFloat();
        case ValueType::DateTime:
            return v.AsDateTime();
        case ValueType::Currency:
            return v.AsCurrency();
        case ValueType::String:
            return v.AsString();
        case ValueType::Char:
            if (texto) return CaractereDeTexto(v.AsString());
            return static_cast<char>(v.AsInteger());
        case ValueType::Enum: {
            if (texto) return EnumOrdinal{OrdinalPorNome(p, v.AsString())};
            const int ordinal = v.AsInteger();
            NomeDoOrdinal(p, ordinal);  // range check
            return EnumOrdinal{ordinal};
        }
        case ValueType::Set: {
            // Names as text, or the elements' bits as an ordinal, as the suite's sets.
            if (texto) return ConjuntoDoTexto(p, v.AsString());
            const std::int64_t bits = v.AsInt64();
            const std::size_t n = p.enumNames.names.size();
            if (bits < 0 || (n < 63 && bits >= (std::int64_t{1} << n)))
                throw Exception("conjunto fora de " + p.typeName);
            return SetMask{static_cast<std::uint64_t>(bits)};
        }
        case ValueType::Variant:
            return v;
        case ValueType::Interface:
        case ValueType::Object:
            break;
    }
    throw Exception("tipo de propriedade não configurável");
}

// Text in the entity XML form. A CR written as itself would come back as LF
// (XML normalises line ends), so it goes as a character reference.
std::string TextoXml(std::string_view texto) {
    std::string escapado = TBaseHelper::EscapeXML(texto);
    if (escapado.find('\r') == std::string::npos) return escapado;
    std::string out;
    out.reserve(escapado.size() + 8);
    for (const char c : escapado) {
        if (c == '\r') {
            out += "&#13;";
        } else {
            out += c;
        }
    }
    return out;
}

bool EhLista(std::string_view tipo) {
    return IguaisSemCaixaAscii(tipo, "TBaseList");
}

}  // namespace

void TBaseClass::DeclareProperties(PropertyTable<TBaseClass>& p) {
    p.ReadOnly("IsPersistent", &TBaseClass::GetIsPersistent);
}

const PropertyList& TBaseClass::StaticProperties() {
    static const PropertyList tabela = [] {
        PropertyTable<TBaseClass> t{PropertyList{}};
        DeclareProperties(t);
        return std::move(t).Build();
    }();
    return tabela;
}

std::string TBaseClass::EntityName() const {
    return TFactory::EntityName(ClassName());
}

std::shared_ptr<IBaseIntf> TBaseClass::Clone() const {
    std::shared_ptr<TBaseClass> copia = NewInstance();
    copia->FromXML(ToXML());
    return copia;
}

void TBaseClass::Validate() const {
    throw Exception("Operação abstrata: " + ClassName() + ".Validate");
}

bool TBaseClass::IsValid() const {
    throw Exception("Operação abstrata: " + ClassName() + ".IsValid");
}

std::shared_ptr<IBaseIntf> TBaseClass::CreateEntity(const std::string& name) const {
    return TFactory::CreateEntity(name);
}

TBaseClass::InterfaceXml TBaseClass::InterfacePropToXML(
    const std::shared_ptr<IInterface>& intf) const {
    if (const auto entidade = std::dynamic_pointer_cast<IBaseIntf>(intf))
        return {entidade->ToXML(this), entidade->EntityName()};
    if (const auto lista = std::dynamic_pointer_cast<IBaseList>(intf))
        return {lista->ToXML(false), "TBaseList"};
    return {};
}

TBaseClass::InterfaceXml TBaseClass::PropertyToXML(const Property& p) const {
    const PropertyValue v = p.get(*this);
    if (p.IsDate()) {
        const TDateTime d = std::get<TDateTime>(v);
        // The zero date means "none", not an instant: the zone of 1899 is
        // local mean time (-03:06:28 here), whose offset has seconds that the
        // written form cannot carry, so with an offset it would read back as a
        // date 28 seconds off zero. Without an offset it reads back as local.
        if (d.IsZero()) return {d.FormatXsdLocal().substr(0, 23), p.typeName};
        return {d.FormatXsdLocal(), p.typeName};
    }
    switch (p.valueType) {
        case ValueType::Int:
            return {std::to_string(std::get<int>(v)), p.typeName};
        case ValueType::Int64:
            return {std::to_string(std::get<std::int64_t>(v)), p.typeName};
        case ValueType::Double:
            return {TextoDouble(std::get<double>(v)), p.typeName};
        case ValueType::DateTime:
            return {TextoDouble(std::get<TDateTime>(v).Value()), p.typeName};
        case ValueType::Currency:
            return {std::get<Currency>(v).ToString(), p.typeName};
        case ValueType::String:
            return {TextoXml(std::get<std::string>(v)), p.typeName};
        case ValueType::Char: {
            const char c = std::get<char>(v);
            return {c == '\0' ? "" : TextoXml(Cp1252ParaUtf8(std::string_view(&c, 1))), p.typeName};
        }
        case ValueType::Enum:
            return {NomeDoOrdinal(p, std::get<EnumOrdinal>(v).value), p.typeName};
        case ValueType::Variant:
            return {TextoXml(std::get<Variant>(v).AsString()), p.typeName};
        case ValueType::Interface:
            return InterfacePropToXML(std::get<std::shared_ptr<IInterface>>(v));
        case ValueType::Set:
            return {TextoDoConjunto(p, std::get<SetMask>(v).bits), p.typeName};
        case ValueType::Object: {
            // Only an entity has a form; any other object leaves no element.
            const TBaseClass* entidade = std::get<ObjectRef>(v).entity;
            if (entidade == nullptr) return {};
            return {entidade->ToXML(this), entidade->EntityName()};
        }
    }
    return {};
}

std::string TBaseClass::ToXML(const IBaseIntf* parent) const {
    std::string xml;
    for (const Property& p : Properties()) {
        const auto [valor, tipo] = PropertyToXML(p);
        if (valor.empty()) continue;
        xml += "<" + p.name + " Type=\"" + TBaseHelper::EscapeXML(tipo) + "\">" + valor + "</" +
               p.name + ">";
    }
    if (parent != nullptr) return xml;
    return "<Item Type=\"" + TBaseHelper::EscapeXML(EntityName()) + "\">" + xml + "</Item>";
}

void TBaseClass::ReadXmlInto(IBaseIntf& entity, const _xmlNode* element, const XmlPath& path) {
    if (auto* base = dynamic_cast<TBaseClass*>(&entity)) {
        base->ReadXml(element, path);
    } else {
        entity.FromXML(detail::Marcacao(element));
    }
}

void TBaseClass::InterfacePropFromXML(const std::string& typeName, const _xmlNode* element,
                                      const XmlPath& path, const Property& p) {
    if (!EhLista(typeName)) {
        const auto entidade = CreateEntity(typeName);
        if (!entidade) return;
        ReadXmlInto(*entidade, element, path);
        if (!p.IsReadOnly()) DefinirInterface(p, entidade, path);
        return;
    }
    // Read whole before anything changes, so a failure leaves the list as it was.
    const auto lista = TFactory::NewList();
    if (auto* base = dynamic_cast<TBaseList*>(lista.get())) {
        base->ReadXmlItems(element, path);
    } else {
        lista->FromXML(detail::Marcacao(element));
    }
    if (!p.IsReadOnly()) {
        DefinirInterface(p, lista, path);
        return;
    }
    // A read-only list (a document's items) has no setter: fill the one it holds.
    const auto atual =
        std::dynamic_pointer_cast<IBaseList>(std::get<std::shared_ptr<IInterface>>(p.get(*this)));
    if (!atual) return;
    atual->Clear();
    atual->AddAll(lista);
}

void TBaseClass::ObjectPropFromXML(const std::string& typeName, const _xmlNode* element,
                                   const XmlPath& path, const Property& p) {
    const auto criada = CreateEntity(typeName);
    if (!criada) return;
    ReadXmlInto(*criada, element, path);
    // Only an entity of our framework can be an object reference.
    auto entidade = std::dynamic_pointer_cast<TBaseClass>(criada);
    if (!entidade) return;
    ObjectRef r;
    r.entity = entidade.get();
    r.object = std::move(entidade);
    try {
        p.set(*this, std::move(r));
    } catch (const Exception& e) {
        FalhaNaPropriedade(e, p, path);
    }
}

void TBaseClass::PropertyFromXML(const Property& p, const std::string& typeName,
                                 const _xmlNode* element, const XmlPath& path) {
    if (p.valueType == ValueType::Interface) {
        InterfacePropFromXML(typeName, element, path, p);
        return;
    }
    if (p.IsReadOnly()) return;
    if (p.valueType == ValueType::Object) {
        ObjectPropFromXML(typeName, element, path, p);
        return;
    }
    const std::string value = detail::ValorDoElemento(element);
    try {
        if (IguaisSemCaixaAscii(typeName, "TDateTime") || IguaisSemCaixaAscii(typeName, "TDate")) {
            const TDateTime d = TDateTime::ParseXsdToLocal(std::string(Aparar(value)));
            if (p.valueType == ValueType::DateTime) {
                p.set(*this, d);
            } else if (p.valueType == ValueType::Double) {
                p.set(*this, d.Value());
            } else {
                throw Exception("uma data não cabe em " + p.typeName);
            }
            return;
        }
        p.set(*this, ValorDeTexto(p, value));
    } catch (const Exception& e) {
        FalhaNaPropriedade(e, p, path);
    }
}

void TBaseClass::FalhaNaPropriedade(const Exception& e, const Property& p,
                                    const XmlPath& path) const {
    throw Exception(std::string(e.what()) + " (propriedade \"" + p.name + "\" de " + ClassName() +
                    " em " + path.ToString() + ")");
}

void TBaseClass::DefinirInterface(const Property& p, std::shared_ptr<IInterface> valor,
                                  const XmlPath& path) {
    try {
        p.set(*this, std::move(valor));
    } catch (const Exception& e) {
        FalhaNaPropriedade(e, p, path);
    }
}

void TBaseClass::FromXML(const std::string& xml) {
    const detail::XmlDocumento doc = detail::XmlDocumento::Ler(xml);
    const std::string classe = ClassName();
    ReadXml(doc.Raiz(), XmlPath{nullptr, detail::NomeDoNo(doc.Raiz()), classe, 0});
}

void TBaseClass::ReadXml(const _xmlNode* element, const XmlPath& path) {
    detail::ExigirElementos(element, path);
    const PropertyList& props = Properties();
    for (const xmlNode* no = element->children; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        const std::string_view nome = detail::NomeDoNo(no);
        const Property* p = FindProperty(props, nome);
        if (p == nullptr) continue;
        const std::string tipo = detail::Atributo(no, "Type");
        if (p->IsReadOnly() && !EhLista(tipo)) continue;
        PropertyFromXML(*p, tipo, no, XmlPath{&path, nome, {}, 0});
    }
}

void TBaseClass::ClearLists() {
    for (const Property& p : Properties()) {
        if (p.valueType != ValueType::Interface) continue;
        const auto v = std::get<std::shared_ptr<IInterface>>(p.get(*this));
        if (const auto lista = std::dynamic_pointer_cast<IBaseList>(v)) lista->Clear();
    }
}

void TBaseClass::SetPropertyValues(const std::vector<std::string>& names,
                                   const std::vector<Variant>& values) {
    if (names.size() != values.size())
        throw Exception("Número de nomes e de valores diferente ao configurar " + ClassName());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Exception falha("Não foi possível configurar a propriedade \"" + names[i] + "\"");
        const Property* p = FindProperty(Properties(), names[i]);
        if (p == nullptr || p->IsReadOnly() || p->valueType == ValueType::Interface ||
            p->valueType == ValueType::Object || values[i].IsNull())
            throw falha;
        PropertyValue v;
        try {
            v = ValorDeVariant(*p, values[i]);
        } catch (const Exception&) {
            throw falha;
        }
        p->set(*this, std::move(v));
    }
}

}  // namespace zel
