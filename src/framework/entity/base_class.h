#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/variant.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/property.h"
#include "framework/entity/xml_path.h"

// libxml2's element type, kept opaque here.
struct _xmlNode;

namespace zel {

class TBaseList;

// Base of every entity: identity, the property-driven XML form, Clone and
// configuration by property name. Concrete classes derive through Entity<>
// (below), which supplies the class name, the property table and the
// constructor used by Clone and the factory. TBaseClass must never be a
// virtual base: property accessors downcast with static_cast.
class TBaseClass : public virtual IBaseIntf {
  public:
    static constexpr std::string_view kClassName = "TBaseClass";
    static void DeclareProperties(PropertyTable<TBaseClass>& p);
    static const PropertyList& StaticProperties();

    // Table of the object's class: ancestors' properties first.
    virtual const PropertyList& Properties() const = 0;

    // IBaseIntf
    std::string EntityName() const override;
    std::shared_ptr<IBaseIntf> Clone() const override;
    void Validate() const override;  // raises unless the entity overrides it
    bool IsValid() const override;   // raises unless the entity overrides it
    std::string ToXML(const IBaseIntf* parent = nullptr) const override;
    // Parses the text once and reads the properties from its document
    // element (see ReadXml). An error names where it broke:
    // "... (propriedade \"Nome\" de TItem em Item[TCaixa]/Itens/Item[2]/Nome)".
    void FromXML(const std::string& xml) override;
    bool GetIsPersistent() const override { return isPersistent_; }
    void SetIsPersistent(bool value) override { isPersistent_ = value; }
    void ClearLists() override;

    // Sets the named properties from the values, index by index. Unknown or
    // read-only names, interface and object properties, null values and
    // values that do not convert raise "Não foi possível configurar a propriedade \"name\"".
    void SetPropertyValues(const std::vector<std::string>& names,
                           const std::vector<Variant>& values);

  protected:
    TBaseClass() = default;
    TBaseClass(const TBaseClass&) = default;
    TBaseClass& operator=(const TBaseClass&) = default;

    // A fresh object of the same class, with its defaults.
    virtual std::shared_ptr<TBaseClass> NewInstance() const = 0;
    // Hooks of the XML form for interface properties (entity or list).
    virtual std::shared_ptr<IBaseIntf> CreateEntity(const std::string& name) const;
    struct InterfaceXml {
        std::string xml;
        std::string typeName;
    };
    virtual InterfaceXml InterfacePropToXML(const std::shared_ptr<IInterface>& intf) const;
    // Reading of the XML form, node by node from one parsed document: nested
    // entities and lists are read from their elements, never written out
    // and parsed again. `path` names the element for error messages.
    virtual void ReadXml(const _xmlNode* element, const XmlPath& path);
    virtual void InterfacePropFromXML(const std::string& typeName, const _xmlNode* element,
                                      const XmlPath& path, const Property& property);
    // An object property: the entity named by the type text, read from the
    // element and assigned when it is of the property's class.
    void ObjectPropFromXML(const std::string& typeName, const _xmlNode* element,
                           const XmlPath& path, const Property& property);
    // Reads `entity` from `element`: through ReadXml when it is a TBaseClass,
    // through its FromXML of the element's markup otherwise.
    static void ReadXmlInto(IBaseIntf& entity, const _xmlNode* element, const XmlPath& path);

  private:
    // Value text and type text of one property in the XML form ("" = omit).
    InterfaceXml PropertyToXML(const Property& property) const;
    void PropertyFromXML(const Property& property, const std::string& typeName,
                         const _xmlNode* element, const XmlPath& path);
    // Sets an interface property read from XML; a refusal names the path.
    void DefinirInterface(const Property& property, std::shared_ptr<IInterface> value,
                          const XmlPath& path);
    [[noreturn]] void FalhaNaPropriedade(const Exception& e, const Property& property,
                                         const XmlPath& path) const;

    friend class TBaseList;  // reads its elements through ReadXmlInto
    bool isPersistent_ = false;
};

// Supplies what every entity class needs. Self declares, publicly:
//   static constexpr std::string_view kClassName = "TSelf";
//   static void DeclareProperties(PropertyTable<TSelf>& p);   // may be empty
// and has a public default constructor that sets its defaults.
// Base is TBaseClass, TPersistentClass or another entity class.
template <class Self, class Base = TBaseClass>
class Entity : public Base {
  public:
    std::string ClassName() const override { return std::string(Self::kClassName); }
    const PropertyList& Properties() const override { return StaticProperties(); }

    static const PropertyList& StaticProperties() {
        static_assert(Self::kClassName != Base::kClassName,
                      "declare static constexpr std::string_view kClassName in the entity");
        static_assert(
            requires(PropertyTable<Self> & t) { Self::DeclareProperties(t); },
            "declare static void DeclareProperties(PropertyTable<Self>&) in the entity");
        static const PropertyList tabela = [] {
            PropertyTable<Self> t(Base::StaticProperties());
            Self::DeclareProperties(t);
            return std::move(t).Build();
        }();
        return tabela;
    }

    // A new object with the named properties set (see SetPropertyValues).
    static std::shared_ptr<Self> CreateWithValues(const std::vector<std::string>& names,
                                                  const std::vector<Variant>& values) {
        auto obj = std::make_shared<Self>();
        obj->SetPropertyValues(names, values);
        return obj;
    }
    static std::shared_ptr<Self> CreateWithValues(
        std::initializer_list<std::pair<std::string, Variant>> pairs) {
        std::vector<std::string> names;
        std::vector<Variant> values;
        for (const auto& [n, v] : pairs) {
            names.push_back(n);
            values.push_back(v);
        }
        return CreateWithValues(names, values);
    }

  protected:
    std::shared_ptr<TBaseClass> NewInstance() const override {
        // An abstract intermediate class is never the dynamic type of an object.
        if constexpr (std::is_abstract_v<Self>) {
            return nullptr;
        } else {
            return std::make_shared<Self>();
        }
    }
};

}  // namespace zel
