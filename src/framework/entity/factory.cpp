#include "framework/entity/factory.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/texto_ascii.h"
#include "framework/entity/base_list.h"

namespace zel {
namespace {

struct TClasseRec {
    std::string className;
    std::string name;
    TFactory::EntityCreator create;
};

struct TListRec {
    std::string className;
    std::string name;
    TFactory::ListCreator create;
};

// Function-local statics: registration functions may run before or after
// any other static initialisation without order problems.
std::vector<TClasseRec>& Entidades() {
    static std::vector<TClasseRec> v;
    return v;
}

// Registered names ignoring ASCII case, hashed and compared without a
// lowered copy: a document's load creates about a hundred entities.
struct HashSemCaixa {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        std::size_t h = 1469598103934665603ULL;
        for (char c : s) {
            const char minuscula = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            h = (h ^ static_cast<unsigned char>(minuscula)) * 1099511628211ULL;
        }
        return h;
    }
};
struct IgualSemCaixa {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return IguaisSemCaixaAscii(a, b);
    }
};

// Position in Entidades() of the first registration of each name.
std::unordered_map<std::string, std::size_t, HashSemCaixa, IgualSemCaixa>& IndiceEntidades() {
    static std::unordered_map<std::string, std::size_t, HashSemCaixa, IgualSemCaixa> m;
    return m;
}
std::vector<TListRec>& Listas() {
    static std::vector<TListRec> v;
    return v;
}

}  // namespace

void TFactory::RegisterEntity(const std::string& className, const std::string& name,
                              EntityCreator create) {
    Entidades().push_back({className, name, std::move(create)});
    IndiceEntidades().try_emplace(name, Entidades().size() - 1);  // the first one wins
}

std::shared_ptr<IBaseIntf> TFactory::CreateEntity(std::string_view name) {
    const auto& indice = IndiceEntidades();
    if (const auto it = indice.find(name); it != indice.end())
        return Entidades()[it->second].create();
    throw EUnregistredEntity(std::string(name));
}

std::string TFactory::EntityName(std::string_view className) {
    for (const TClasseRec& r : Entidades())
        if (r.className == className) return r.name;
    return "";
}

void TFactory::RegisterList(const std::string& className, const std::string& name,
                            ListCreator create) {
    Listas().push_back({className, name, std::move(create)});
}

std::shared_ptr<IBaseList> TFactory::CreateList(std::string_view name) {
    for (const TListRec& r : Listas())
        if (IguaisSemCaixaAscii(r.name, name)) return r.create();
    throw EUnregistredEntity(std::string(name));
}

std::shared_ptr<IBaseList> TFactory::NewList() {
    return std::make_shared<TBaseList>();
}

}  // namespace zel
