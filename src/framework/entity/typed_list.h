#pragma once

// The typed, cursor-free view of an entity list for C++ code:
//
//   for (auto& item : Itens<INotaFiscalItemEx>(nota->GetItens())) use(item);
//
// or, in an entity that holds its list typed,
//
//   TypedList<ICaixaItem> FItens;                 // a new empty list
//   p.ReadOnly("Itens", &TCaixa::FItens);          // same XML form as IBaseList
//   for (auto& item : FItens) ...
//
// A walk copies the element references when it begins (begin()) and never
// uses the list's shared iterator, so nested walks of the same list, AddAll
// and changes made inside the loop leave every other walk where it was.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/errors.h"
#include "framework/entity/factory.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/property.h"

namespace zel {

template <class I>
class TypedList {
  public:
    // Walks a copy of the references taken by begin(). Each element is cast
    // to I there: an element without I raises EIntfCastError before the loop
    // body runs; an empty slot gives an empty pointer.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<I>;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::shared_ptr<I>*;
        using reference = const std::shared_ptr<I>&;

        Iterator() = default;
        reference operator*() const { return (*itens_)[index_]; }
        pointer operator->() const { return &(*itens_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator antes = *this;
            ++index_;
            return antes;
        }
        // Any two iterators past the end are equal, so end() needs no copy.
        bool operator==(const Iterator& o) const {
            if (NoFim() || o.NoFim()) return NoFim() == o.NoFim();
            return itens_ == o.itens_ && index_ == o.index_;
        }

      private:
        friend class TypedList;
        explicit Iterator(std::shared_ptr<const std::vector<std::shared_ptr<I>>> itens)
            : itens_(std::move(itens)) {}
        bool NoFim() const { return !itens_ || index_ >= itens_->size(); }

        std::shared_ptr<const std::vector<std::shared_ptr<I>>> itens_;
        std::size_t index_ = 0;
    };

    // A new, empty plain list.
    TypedList() : lista_(TFactory::NewList()) {}
    // A view of an existing list; an empty pointer walks as an empty list.
    explicit TypedList(std::shared_ptr<IBaseList> lista) : lista_(std::move(lista)) {}

    // The list itself, for the list operations and for IBaseList getters.
    const std::shared_ptr<IBaseList>& Lista() const { return lista_; }
    explicit operator bool() const { return lista_ != nullptr; }

    int Add(const std::shared_ptr<I>& item) const { return Existente().Add(item); }
    int Count() const { return lista_ ? lista_->GetCount() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    // Element at index as I (raises for an index out of the list or an
    // element without I).
    std::shared_ptr<I> Get(int index) const { return Cast<I>(Existente().Get(index)); }

    Iterator begin() const {
        if (!lista_) return Iterator();
        auto itens = std::make_shared<std::vector<std::shared_ptr<I>>>();
        const std::vector<IBaseList::Item> copia = lista_->Snapshot();
        itens->reserve(copia.size());
        for (const IBaseList::Item& item : copia) itens->push_back(Cast<I>(item));
        return Iterator(std::move(itens));
    }
    Iterator end() const { return Iterator(); }

  private:
    IBaseList& Existente() const {
        if (!lista_) throw Exception("Lista não atribuída");
        return *lista_;
    }

    std::shared_ptr<IBaseList> lista_;
};

// The typed view of a list: `for (auto& item : Itens<IItem>(lista))`.
template <class I>
TypedList<I> Itens(std::shared_ptr<IBaseList> lista) {
    return TypedList<I>(std::move(lista));
}

namespace detail {

// A TypedList property is an interface property holding its list: the same
// XML form ("TBaseList") and the same in-place filling as IBaseList.
template <class I>
struct Traits<TypedList<I>> {
    static constexpr ValueType kTipo = ValueType::Interface;
    static std::string Nome() { return "IBaseList"; }
    static EnumNames Enum() { return {}; }
    static PropertyValue Para(const TypedList<I>& v) {
        return std::shared_ptr<IInterface>(v.Lista());
    }
    static TypedList<I> De(PropertyValue v) {
        const auto objeto = std::get<std::shared_ptr<IInterface>>(std::move(v));
        if (objeto == nullptr) return TypedList<I>(nullptr);
        auto lista = std::dynamic_pointer_cast<IBaseList>(objeto);
        if (!lista) throw Exception("a propriedade espera uma lista");
        return TypedList<I>(std::move(lista));
    }
};

}  // namespace detail
}  // namespace zel
