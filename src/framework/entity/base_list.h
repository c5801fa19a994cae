#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/entity/interfaces.h"
#include "framework/entity/xml_path.h"

struct _xmlNode;

namespace zel {

class TBaseList;

// The single cursor of a list. It reaches its list through a plain pointer:
// the list owns the iterator, and references handed out by GetIterator keep
// the list alive.
class TBaseIterator : public virtual IBaseIterator {
  public:
    explicit TBaseIterator(const TBaseList* list) : list_(list) {}

    void Reset() override { index_ = -1; }
    void GoToEnd() override;
    bool Next() override;
    bool Prior() override;
    int Index() const override { return index_; }
    bool HasItems() const override;
    std::shared_ptr<IBaseIntf> Current() const override;

  private:
    int Count() const;
    const TBaseList* list_;
    int index_ = -1;
};

// A list of counted references in insertion order. Basic operations take
// the list's own (recursive) lock; Lock/Unlock hold it across several calls.
// Index errors raise zel::Exception.
class TBaseList : public virtual IBaseList, public std::enable_shared_from_this<TBaseList> {
  public:
    static constexpr std::string_view kClassName = "TBaseList";

    TBaseList() = default;
    TBaseList(const TBaseList&) = delete;
    TBaseList& operator=(const TBaseList&) = delete;

    // Declared class name; registered list classes override it through ListClass<>.
    virtual std::string ClassName() const { return std::string(kClassName); }

    Item Get(int index) const override;
    int GetCapacity() const override;
    int GetCount() const override;
    void Put(int index, Item item) override;
    void SetCapacity(int capacity) override;
    void SetCount(int count) override;
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int i, int j) override;
    Item First() const override;
    int IndexOf(const Item& item) const override;
    int Add(Item item) override;
    void Insert(int index, Item item) override;
    Item Last() const override;
    int Remove(const Item& item) override;
    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }
    bool IsEmpty() const override { return GetCount() == 0; }
    // Each element that is an entity as "<Item Type=...>...</Item>"; with the
    // wrapper, enclosed in an element named and typed by ClassName().
    std::string ToXML(bool wrapper) const override;
    std::shared_ptr<IBaseIterator> GetIterator() override;
    // Appends other's elements (the same references). Every element must be
    // an entity (else EIntfCastError and nothing is added). It does not use
    // other's iterator, so a loop walking other goes on where it was.
    void AddAll(const std::shared_ptr<IBaseList>& other) override;
    void SaveToFile(const std::string& fileName) const override;
    // Blank text leaves the list unchanged. The document element's Type must
    // be ClassName(), else "XML Inválido para a lista: " + ClassName(); each
    // child is created by its Type through the factory and appended.
    void FromXML(const std::string& xml) override;
    // Hoare quicksort (not stable).
    void Sort(const Compare& compare) override;
    std::vector<Item> Snapshot() const override;

  private:
    friend class TBaseClass;  // reads list properties from their elements
    // Appends one entity, created by its Type, for each child element.
    void ReadXmlItems(const _xmlNode* element, const XmlPath& path);
    void VerificarIndice(int index) const;
    void QuickSort(int low, int high, const Compare& compare);

    mutable std::recursive_mutex mutex_;
    std::vector<Item> items_;
    std::unique_ptr<TBaseIterator> iterator_;
};

// Base of registered list classes. Self declares
//   static constexpr std::string_view kClassName = "TSelfList";
template <class Self, class Base = TBaseList>
class ListClass : public Base {
  public:
    std::string ClassName() const override {
        static_assert(Self::kClassName != Base::kClassName,
                      "declare static constexpr std::string_view kClassName in the list class");
        return std::string(Self::kClassName);
    }
};

}  // namespace zel
