#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/core/errors.h"

namespace zel {

// Root of every interface an object can be held through. Entity, list and
// iterator interfaces derive from it virtually, so one object has exactly one
// IInterface sub-object and pointer identity means object identity.
class IInterface {
  public:
    virtual ~IInterface() = default;

  protected:
    IInterface() = default;
    IInterface(const IInterface&) = default;
    IInterface& operator=(const IInterface&) = default;
};

class IBaseIntf;
class IBaseList;
class IBaseIterator;

// Raised when an object is asked for an interface it does not implement.
class EIntfCastError : public Exception {
  public:
    using Exception::Exception;
};

namespace detail {
// Readable C++ name of a type ("zel::INotaFiscalEx").
std::string NomeDoTipo(const std::type_info& tipo);
[[noreturn]] void FalhaDeInterface(const IInterface& objeto, const std::type_info& interface);
}  // namespace detail

namespace detail {

// dynamic_cast<I*>(p), remembered per thread for the last class and
// sub-object met: every object of a class holds its interfaces at the same
// offsets, and loaders cast objects of one class after another (the items
// of a document) where a cross-cast through virtual bases costs about a
// microsecond. The key is the object's class and where `p` sits in it
// (an interface inherited twice has two places); anything else, or a cast
// that fails, goes through dynamic_cast.
template <class I, class From>
I* CastLembrado(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    struct Lembranca {
        const std::type_info* classe = nullptr;
        std::ptrdiff_t origem = 0, destino = 0;  // from the start of the object
    };
    thread_local Lembranca ultima;
    const std::type_info& classe = typeid(*p);
    Byte* objeto = static_cast<Byte*>(
        dynamic_cast<std::conditional_t<std::is_const_v<From>, const void*, void*>>(p));
    const std::ptrdiff_t origem = reinterpret_cast<Byte*>(p) - objeto;
    if (ultima.classe == &classe && ultima.origem == origem)
        return reinterpret_cast<I*>(objeto + ultima.destino);
    I* r = dynamic_cast<I*>(p);
    if (r != nullptr) ultima = {&classe, origem, reinterpret_cast<Byte*>(r) - objeto};
    return r;
}

}  // namespace detail

// Casts an interface reference to another interface of the same object.
// Empty gives empty; an object that does not implement I raises EIntfCastError.
template <class I, class From>
std::shared_ptr<I> Cast(const std::shared_ptr<From>& p) {
    if (!p) return nullptr;
    if constexpr (std::is_convertible_v<From*, I*>) {
        return p;
    } else {
        if (I* r = detail::CastLembrado<I>(p.get())) return std::shared_ptr<I>(p, r);
        detail::FalhaDeInterface(*p, typeid(I));
    }
}

// Whether the object behind p implements I (false for empty).
template <class I, class From>
bool Supports(const std::shared_ptr<From>& p) {
    return p != nullptr && dynamic_cast<const I*>(p.get()) != nullptr;
}

// The interface every entity is reached through. Entity interfaces extend it
// virtually: `class INotaFiscalEx : public virtual IBaseIntf`.
class IBaseIntf : public virtual IInterface {
  public:
    template <class I>
    bool Supports() const {
        return dynamic_cast<const I*>(this) != nullptr;
    }
    // Declared class name ("TNotaFiscalEx"), used for registration lookups.
    virtual std::string ClassName() const = 0;
    // Registered factory name of the class, or "" when never registered.
    virtual std::string EntityName() const = 0;
    // New instance of the same class loaded from this one's XML form.
    virtual std::shared_ptr<IBaseIntf> Clone() const = 0;
    // Raise zel::Exception with a message when the data is invalid.
    virtual void Validate() const = 0;
    virtual bool IsValid() const = 0;
    // Without parent: "<Item Type=\"name\">...</Item>"; with a parent: the bare
    // property elements (the form nested entities take).
    virtual std::string ToXML(const IBaseIntf* parent = nullptr) const = 0;
    virtual void FromXML(const std::string& xml) = 0;
    virtual bool GetIsPersistent() const = 0;
    virtual void SetIsPersistent(bool value) = 0;
    // Empties every list held by an interface property.
    virtual void ClearLists() = 0;
};

// A cursor over one list. Index -1 is "before the first element".
class IBaseIterator : public virtual IInterface {
  public:
    virtual void Reset() = 0;
    virtual void GoToEnd() = 0;
    virtual bool Next() = 0;
    virtual bool Prior() = 0;
    virtual int Index() const = 0;
    virtual bool HasItems() const = 0;
    // Element at the index as an entity; empty outside the list. An element
    // that is not an entity raises EIntfCastError.
    virtual std::shared_ptr<IBaseIntf> Current() const = 0;
};

// An ordered list of counted references with one shared iterator. C++
// callers walk it through TypedList / Itens<I> (typed_list.h), which never
// touch that iterator.
class IBaseList : public virtual IInterface {
  public:
    using Item = std::shared_ptr<IInterface>;
    // Negative, zero or positive, as a before b, equal, after.
    using Compare = std::function<int(const Item& a, const Item& b)>;

    virtual Item Get(int index) const = 0;
    virtual int GetCapacity() const = 0;
    virtual int GetCount() const = 0;
    virtual void Put(int index, Item item) = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void SetCount(int count) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int i, int j) = 0;
    virtual Item First() const = 0;
    virtual int IndexOf(const Item& item) const = 0;
    virtual int Add(Item item) = 0;
    virtual void Insert(int index, Item item) = 0;
    virtual Item Last() const = 0;
    virtual int Remove(const Item& item) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::string ToXML(bool wrapper) const = 0;
    virtual std::shared_ptr<IBaseIterator> GetIterator() = 0;
    virtual void AddAll(const std::shared_ptr<IBaseList>& other) = 0;
    virtual void SaveToFile(const std::string& fileName) const = 0;
    virtual void FromXML(const std::string& xml) = 0;
    virtual void Sort(const Compare& compare) = 0;
    // The elements as they are now (the same references), taken under the
    // list's lock; later changes to the list do not show in the copy.
    virtual std::vector<Item> Snapshot() const = 0;
};

}  // namespace zel
