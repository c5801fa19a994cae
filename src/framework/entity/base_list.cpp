#include "framework/entity/base_list.h"

#include <fstream>
#include <utility>

#include "framework/entity/base_class.h"
#include "framework/entity/factory.h"
#include "framework/entity/xml_documento.h"

namespace zel {

// ---- TBaseIterator ----

int TBaseIterator::Count() const {
    return list_ != nullptr ? list_->GetCount() : 0;
}

void TBaseIterator::GoToEnd() {
    index_ = Count();
}

bool TBaseIterator::Next() {
    if (index_ >= Count() - 1) return false;
    ++index_;
    return true;
}

bool TBaseIterator::Prior() {
    if (index_ < 1 || index_ - 1 >= Count()) return false;
    --index_;
    return true;
}

bool TBaseIterator::HasItems() const {
    return Count() > 0;
}

std::shared_ptr<IBaseIntf> TBaseIterator::Current() const {
    if (index_ < 0 || index_ >= Count()) return nullptr;
    return Cast<IBaseIntf>(list_->Get(index_));
}

// ---- TBaseList ----

using Guarda = std::lock_guard<std::recursive_mutex>;

void TBaseList::VerificarIndice(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw Exception("Índice fora dos limites da lista (" + std::to_string(index) + ")");
}

IBaseList::Item TBaseList::Get(int index) const {
    Guarda g(mutex_);
    VerificarIndice(index);
    return items_[static_cast<std::size_t>(index)];
}

int TBaseList::GetCapacity() const {
    Guarda g(mutex_);
    return static_cast<int>(items_.capacity());
}

int TBaseList::GetCount() const {
    Guarda g(mutex_);
    return static_cast<int>(items_.size());
}

void TBaseList::Put(int index, Item item) {
    Guarda g(mutex_);
    VerificarIndice(index);
    items_[static_cast<std::size_t>(index)] = std::move(item);
}

void TBaseList::SetCapacity(int capacity) {
    Guarda g(mutex_);
    if (capacity < static_cast<int>(items_.size()))
        throw Exception("Capacidade da lista menor que o número de elementos (" +
                        std::to_string(capacity) + ")");
    items_.reserve(static_cast<std::size_t>(capacity));
}

void TBaseList::SetCount(int count) {
    Guarda g(mutex_);
    if (count < 0) throw Exception("Número de elementos inválido (" + std::to_string(count) + ")");
    items_.resize(static_cast<std::size_t>(count));
}

void TBaseList::Clear() {
    Guarda g(mutex_);
    items_.clear();
}

void TBaseList::Delete(int index) {
    Guarda g(mutex_);
    VerificarIndice(index);
    items_.erase(items_.begin() + index);
}

void TBaseList::Exchange(int i, int j) {
    Guarda g(mutex_);
    VerificarIndice(i);
    VerificarIndice(j);
    std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
}

IBaseList::Item TBaseList::First() const {
    return Get(0);
}

IBaseList::Item TBaseList::Last() const {
    Guarda g(mutex_);
    return Get(static_cast<int>(items_.size()) - 1);
}

int TBaseList::IndexOf(const Item& item) const {
    Guarda g(mutex_);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item.get()) return static_cast<int>(i);
    return -1;
}

int TBaseList::Add(Item item) {
    Guarda g(mutex_);
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size()) - 1;
}

void TBaseList::Insert(int index, Item item) {
    Guarda g(mutex_);
    if (index < 0 || index > static_cast<int>(items_.size()))
        throw Exception("Índice fora dos limites da lista (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, std::move(item));
}

int TBaseList::Remove(const Item& item) {
    Guarda g(mutex_);
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

std::string TBaseList::ToXML(bool wrapper) const {
    std::string xml;
    {
        Guarda g(mutex_);
        for (const Item& item : items_)
            if (const auto e = std::dynamic_pointer_cast<IBaseIntf>(item)) xml += e->ToXML();
    }
    if (!wrapper) return xml;
    const std::string nome = ClassName();
    return "<" + nome + " Type=\"" + nome + "\">" + xml + "</" + nome + ">";
}

std::shared_ptr<IBaseIterator> TBaseList::GetIterator() {
    Guarda g(mutex_);
    if (!iterator_) iterator_ = std::make_unique<TBaseIterator>(this);
    // Shares ownership with the list, so a held iterator never outlives it.
    return std::shared_ptr<IBaseIterator>(weak_from_this().lock(), iterator_.get());
}

void TBaseList::AddAll(const std::shared_ptr<IBaseList>& other) {
    if (!other) return;
    // A copy first: appending this list to itself must end, and the walk
    // must not move the cursor that a caller's loop over `other` may hold.
    const std::vector<Item> novos = other->Snapshot();
    for (const Item& item : novos) (void)Cast<IBaseIntf>(item);  // entities only, as Current gives
    Guarda g(mutex_);
    items_.insert(items_.end(), novos.begin(), novos.end());
}

void TBaseList::SaveToFile(const std::string& fileName) const {
    const std::string xml = ToXML(true);
    std::ofstream arq(fileName, std::ios::binary | std::ios::trunc);
    arq.write(xml.data(), static_cast<std::streamsize>(xml.size()));
    arq.close();
    if (!arq) throw Exception("Não foi possível gravar o arquivo \"" + fileName + "\"");
}

void TBaseList::FromXML(const std::string& xml) {
    if (xml.find_first_not_of(" \t\r\n") == std::string::npos) return;
    const detail::XmlDocumento doc = detail::XmlDocumento::Ler(xml);
    const std::string nome = ClassName();
    if (detail::Atributo(doc.Raiz(), "Type") != nome)
        throw Exception("XML Inválido para a lista: " + nome);
    ReadXmlItems(doc.Raiz(), XmlPath{nullptr, detail::NomeDoNo(doc.Raiz()), {}, 0});
}

void TBaseList::ReadXmlItems(const _xmlNode* element, const XmlPath& path) {
    detail::ExigirElementos(element, path);
    int posicao = 0;
    for (const xmlNode* no = element->children; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        const auto entidade = TFactory::CreateEntity(detail::Atributo(no, "Type"));
        TBaseClass::ReadXmlInto(*entidade, no, XmlPath{&path, detail::NomeDoNo(no), {}, ++posicao});
        Add(entidade);
    }
}

std::vector<IBaseList::Item> TBaseList::Snapshot() const {
    Guarda g(mutex_);
    return items_;
}

void TBaseList::Sort(const Compare& compare) {
    Guarda g(mutex_);
    if (items_.size() > 1) QuickSort(0, static_cast<int>(items_.size()) - 1, compare);
}

// Hoare partitioning around the middle element's value; recursion on the
// left part, iteration on the right. The bounds checks only matter for a
// comparison that is not a consistent order.
void TBaseList::QuickSort(int low, int high, const Compare& compare) {
    auto at = [this](int i) -> Item& { return items_[static_cast<std::size_t>(i)]; };
    int i = low;
    do {
        i = low;
        int j = high;
        const Item pivo = at((low + high) / 2);
        do {
            while (i < high && compare(at(i), pivo) < 0) ++i;
            while (j > low && compare(at(j), pivo) > 0) --j;
            if (i <= j) {
                std::swap(at(i), at(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j) QuickSort(low, j, compare);
        low = i;
    } while (i < high);
}

}  // namespace zel
