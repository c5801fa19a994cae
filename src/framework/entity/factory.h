#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/errors.h"
#include "framework/entity/interfaces.h"

namespace zel {

class TBaseClass;
class TBaseList;

// Raised by the factory for a name nobody registered.
class EUnregistredEntity : public Exception {
  public:
    explicit EUnregistredEntity(const std::string& name)
        : Exception("Entidade \"" + name + "\" não Registrada na Factory!") {}
};

// Process-wide registries of entity and list classes by name. Entries are
// only appended (a repeated name adds an entry; the first one wins) and are
// read case-insensitively. Registration happens at start-up through each
// library's explicit registration function (see docs), before any lookup;
// there is no locking.
class TFactory {
  public:
    using EntityCreator = std::function<std::shared_ptr<IBaseIntf>()>;
    using ListCreator = std::function<std::shared_ptr<IBaseList>()>;

    // The registered name of a class: its kClassName without the leading "T"
    // (TNotaFiscalPendente -> "NotaFiscalPendente"), so the two never disagree.
    template <class T>
    static constexpr std::string_view RegisteredName() {
        static_assert(T::kClassName.size() > 1 && T::kClassName[0] == 'T',
                      "an entity's kClassName starts with \"T\"");
        return T::kClassName.substr(1);
    }

    // TFactory::RegisterEntity<TNotaFiscalPendente>();   // as "NotaFiscalPendente"
    template <class T>
    static void RegisterEntity() {
        static_assert(std::is_base_of_v<TBaseClass, T> && !std::is_abstract_v<T>,
                      "register a concrete entity derived through Entity<>");
        RegisterEntity(std::string(T::kClassName), std::string(RegisteredName<T>()),
                       [] { return std::shared_ptr<IBaseIntf>(std::make_shared<T>()); });
    }
    static void RegisterEntity(const std::string& className, const std::string& name,
                               EntityCreator create);

    // New instance of the first class registered under name (ASCII case
    // ignored); raises EUnregistredEntity.
    static std::shared_ptr<IBaseIntf> CreateEntity(std::string_view name);
    // Registered name of the first entry of exactly this class name, or "".
    static std::string EntityName(std::string_view className);

    template <class T>
    static void RegisterList() {
        static_assert(std::is_base_of_v<TBaseList, T> && !std::is_abstract_v<T>,
                      "register a list class derived through ListClass<>");
        RegisterList(std::string(T::kClassName), std::string(RegisteredName<T>()),
                     [] { return std::shared_ptr<IBaseList>(std::make_shared<T>()); });
    }
    static void RegisterList(const std::string& className, const std::string& name,
                             ListCreator create);
    static std::shared_ptr<IBaseList> CreateList(std::string_view name);
    // A new plain TBaseList (needs no registration).
    static std::shared_ptr<IBaseList> NewList();

    TFactory() = delete;
};

}  // namespace zel
