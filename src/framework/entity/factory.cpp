#include "framework/entity/factory.h"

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
std::vector<TListRec>& Listas() {
    static std::vector<TListRec> v;
    return v;
}

}  // namespace

void TFactory::RegisterEntity(const std::string& className, const std::string& name,
                              EntityCreator create) {
    Entidades().push_back({className, name, std::move(create)});
}

std::shared_ptr<IBaseIntf> TFactory::CreateEntity(std::string_view name) {
    for (const TClasseRec& r : Entidades())
        if (IguaisSemCaixaAscii(r.name, name)) return r.create();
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
