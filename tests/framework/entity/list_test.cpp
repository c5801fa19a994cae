/*
 * Tests IBaseList with its single shared iterator, TypedList and the Itens walk, and list XML.
 * Lists come from TFactory::NewList filled with TItemTeste built by NovoItem, and Quantidades
 * reads them back through the list's iterator. It covers iterator positions on empty and full
 * lists, index operations and their bounds, and AddAll with itself and under an open loop. It also
 * covers nested typed walks that leave the cursor alone, typed list properties in entity XML, Sort
 * by a comparison, wrapped and unwrapped XML, and saving to a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "entidades_teste.h"
#include "framework/entity/typed_list.h"
#include "support/pasta_temporaria.h"

namespace zel::teste {
namespace {

// This resets the list's shared iterator, so a caller's open loop on the same list loses its
// place. Every element must be a TItemTeste or Cast raises.
std::vector<int> Quantidades(const std::shared_ptr<IBaseList>& lista) {
    std::vector<int> out;
    const auto it = lista->GetIterator();
    it->Reset();
    while (it->Next()) out.push_back(Cast<TItemTeste>(it->Current())->FQuantidade);
    return out;
}

// Descriptions are "i" plus the quantity, so 3 gives "i3", and the price stays "0".
std::shared_ptr<IBaseList> ListaDe(const std::vector<int>& quantidades) {
    auto lista = TFactory::NewList();
    for (int q : quantidades) lista->Add(NovoItem("i" + std::to_string(q), q));
    return lista;
}

// Not an entity: lists may hold it, the iterator refuses it.
class TNaoEntidade : public virtual IInterface {};

class ListTest : public ::testing::Test {
  protected:
    void SetUp() override { RegistrarEntidadesDeTeste(); }
};

TEST_F(ListTest, IteratorOnEmptyList) {
    const auto lista = TFactory::NewList();
    const auto it = lista->GetIterator();
    it->Reset();
    // After Reset on an empty list the index is -1 and Current is null.
    EXPECT_FALSE(it->HasItems());
    EXPECT_FALSE(it->Next());
    EXPECT_EQ(it->Index(), -1);
    EXPECT_EQ(it->Current(), nullptr);
    EXPECT_FALSE(it->Prior());
    it->GoToEnd();
    // GoToEnd puts the index at the count, which is 0 here.
    EXPECT_EQ(it->Index(), 0);
    EXPECT_EQ(it->Current(), nullptr);
}

TEST_F(ListTest, IteratorWalksBothWaysAndIsShared) {
    const auto lista = ListaDe({1, 2, 3});
    const auto it = lista->GetIterator();
    // Every GetIterator call returns the same object, so all users share one position.
    EXPECT_EQ(lista->GetIterator(), it);  // one cursor per list
    it->Reset();
    EXPECT_TRUE(it->HasItems());
    // After Reset the cursor sits before the first element, so Current is null until the first
    // Next.
    EXPECT_EQ(it->Current(), nullptr);
    std::vector<int> indices;
    while (it->Next()) indices.push_back(it->Index());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    // Next returning false at the end keeps the index at 2, so the following Prior moves to index
    // 1, quantity 2.
    EXPECT_EQ(it->Index(), 2);  // Next at the end leaves the index alone
    EXPECT_TRUE(it->Prior());
    EXPECT_EQ(Cast<TItemTeste>(it->Current())->FQuantidade, 2);
    EXPECT_TRUE(it->Prior());
    EXPECT_FALSE(it->Prior());
    EXPECT_EQ(it->Index(), 0);
    it->GoToEnd();
    // GoToEnd puts the index one past the last element (3 for three elements), so Prior lands on
    // index 2, quantity 3.
    EXPECT_EQ(it->Index(), 3);
    EXPECT_EQ(it->Current(), nullptr);
    EXPECT_TRUE(it->Prior());
    EXPECT_EQ(Cast<TItemTeste>(it->Current())->FQuantidade, 3);

    lista->Add(std::make_shared<TNaoEntidade>());
    it->GoToEnd();
    it->Prior();
    // Current casts to an entity interface and raises for a non-entity. Serializing the list
    // leaves that element out without raising.
    EXPECT_THROW(it->Current(), EIntfCastError);
    EXPECT_EQ(lista->ToXML(false).find("TNaoEntidade"), std::string::npos);
}

TEST_F(ListTest, IteratorKeepsItsListAlive) {
    std::shared_ptr<IBaseIterator> it;
    { it = ListaDe({4, 5})->GetIterator(); }
    it->Reset();
    ASSERT_TRUE(it->Next());
    EXPECT_EQ(Cast<TItemTeste>(it->Current())->FQuantidade, 4);
}

TEST_F(ListTest, BasicOperations) {
    const auto lista = ListaDe({1, 2, 3});
    const auto dois = lista->Get(1);
    EXPECT_EQ(lista->IndexOf(dois), 1);
    lista->Exchange(0, 2);
    // Swapping positions 0 and 2 of {1,2,3} gives {3,2,1}.
    EXPECT_EQ(Quantidades(lista), (std::vector<int>{3, 2, 1}));
    // Remove returns the index where the element was found, 1 here, and -1 once it is gone.
    EXPECT_EQ(lista->Remove(dois), 1);
    EXPECT_EQ(lista->Remove(dois), -1);
    lista->Insert(0, NovoItem("x", 9));
    lista->Delete(1);
    // After the removal the list is {3,1}; Insert(0) makes it {9,3,1}, and Delete(1) leaves {9,1}.
    EXPECT_EQ(Quantidades(lista), (std::vector<int>{9, 1}));
    EXPECT_EQ(Cast<TItemTeste>(lista->First())->FQuantidade, 9);
    EXPECT_EQ(Cast<TItemTeste>(lista->Last())->FQuantidade, 1);
    lista->Put(0, dois);
    EXPECT_EQ(lista->Get(0), dois);
    // With two elements the valid indexes are 0 and 1, so -1 and 2 raise.
    for (int i : {-1, 2}) EXPECT_THROW(lista->Get(i), Exception) << i;
    // Index 3 lies beyond the count of 2, so Insert refuses it.
    EXPECT_THROW(lista->Insert(3, dois), Exception);
    EXPECT_THROW(TFactory::NewList()->First(), Exception);
    lista->SetCount(3);
    // Growing with SetCount pads the list with null items.
    EXPECT_EQ(lista->Get(2), nullptr);
    lista->Clear();
    EXPECT_TRUE(lista->IsEmpty());
}

TEST_F(ListTest, AddAllAppendsTheSameReferences) {
    const auto a = ListaDe({1});
    const auto b = ListaDe({2, 3});
    a->AddAll(b);
    EXPECT_EQ(Quantidades(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->Get(1), b->Get(0));
    // AddAll of the list itself copies only the three elements present at the start, so it appends
    // three and stops.
    a->AddAll(a);  // must end
    EXPECT_EQ(Quantidades(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

// A list has one iterator, one cursor: AddAll used to walk its
// argument with it and so ended any loop the caller had open on that list.
TEST_F(ListTest, AddAllLeavesALoopOverItsArgumentWhereItWas) {
    const auto origem = ListaDe({1, 2, 3});
    const auto destino = TFactory::NewList();
    std::vector<int> vistos;
    const auto it = origem->GetIterator();
    it->Reset();
    while (it->Next()) {
        vistos.push_back(Cast<TItemTeste>(it->Current())->FQuantidade);
        // AddAll walks its argument without the shared cursor, so the outer loop still sees all
        // three elements. Three passes of three elements give 9.
        destino->AddAll(origem);
    }
    EXPECT_EQ(vistos, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(destino->GetCount(), 9);
}

TEST_F(ListTest, AddAllOfANonEntityAddsNothing) {
    const auto origem = ListaDe({1});
    origem->Add(std::make_shared<TNaoEntidade>());
    const auto destino = ListaDe({7});
    // The non-entity raises, and nothing is added to destino, not even the valid first item.
    EXPECT_THROW(destino->AddAll(origem), EIntfCastError);
    EXPECT_EQ(Quantidades(destino), (std::vector<int>{7}));
}

TEST_F(ListTest, TypedWalksNestAndLeaveTheCursorAlone) {
    const auto lista = ListaDe({1, 2, 3});
    const auto it = lista->GetIterator();
    it->Reset();
    ASSERT_TRUE(it->Next());

    std::vector<std::pair<int, int>> pares;
    // Each Itens walk keeps its own position, so the nested walks give 3 × 3 = 9 pairs without
    // moving the list's iterator.
    for (auto& a : Itens<IItemTeste>(lista))
        for (const std::shared_ptr<IItemTeste>& b : Itens<IItemTeste>(lista))
            pares.emplace_back(Cast<TItemTeste>(a)->FQuantidade, Cast<TItemTeste>(b)->FQuantidade);
    EXPECT_EQ(pares.size(), 9u);
    EXPECT_EQ(pares.front(), std::make_pair(1, 1));
    EXPECT_EQ(pares.back(), std::make_pair(3, 3));
    // One Next before the walks left the cursor at index 0, and it stays there.
    EXPECT_EQ(it->Index(), 0);  // the iterator's loop goes on from where it was

    // Elements added inside the loop belong to later walks.
    int voltas = 0;
    // The walk covers only the three elements present when it began. Three additions give 3 turns
    // and 6 elements, the last being "i3'".
    for (auto& item : Itens<IItemTeste>(lista)) {
        lista->Add(NovoItem(item->GetDescricao() + "'", 0));
        ++voltas;
    }
    EXPECT_EQ(voltas, 3);
    EXPECT_EQ(lista->GetCount(), 6);
    EXPECT_EQ(Cast<IItemTeste>(lista->Last())->GetDescricao(), "i3'");
}

TEST_F(ListTest, TypedListHoldsAndChecksItsElements) {
    // A default TypedList holds its own empty list; the nullptr constructor leaves it without one.
    TypedList<IItemTeste> itens;
    EXPECT_TRUE(itens.IsEmpty());
    EXPECT_EQ(itens.begin(), itens.end());
    itens.Add(NovoItem("a", 1));
    itens.Add(NovoItem("b", 2));
    EXPECT_EQ(itens.Count(), 2);
    EXPECT_EQ(itens.Get(1)->GetDescricao(), "b");
    // Lista exposes the underlying IBaseList, so the untyped walk sees the same two items.
    EXPECT_EQ(Quantidades(itens.Lista()), (std::vector<int>{1, 2}));  // the same list
    EXPECT_EQ(std::count_if(itens.begin(), itens.end(),
                            [](const auto& i) { return i->GetDescricao() == "a"; }),
              1);

    itens.Lista()->Add(std::make_shared<TDocumentoTeste>());  // not an item
    // Both begin and Get check the element type, so the document stored through Lista raises
    // there.
    EXPECT_THROW(itens.begin(), EIntfCastError);
    EXPECT_THROW(itens.Get(2), EIntfCastError);

    // An unassigned list walks as empty; adding to it raises.
    const TypedList<IItemTeste> nenhuma(nullptr);
    int voltas = 0;
    for (auto& item : nenhuma) voltas += item != nullptr;
    EXPECT_EQ(voltas, 0);
    EXPECT_EQ(nenhuma.Count(), 0);
    EXPECT_THROW(nenhuma.Add(NovoItem("x", 1)), Exception);
}

TEST_F(ListTest, TypedListPropertiesKeepTheListXmlForm) {
    TCaixaTeste caixa;
    caixa.FItens.Add(NovoItem("a", 1));
    caixa.FItens.Add(NovoItem("b", 2));
    // FOutros starts without a list, so it is given one here before any Add.
    caixa.FOutros = TypedList<IItemTeste>();
    caixa.FOutros.Add(NovoItem("c", 3));
    const std::string xml = caixa.ToXML();
    // Each typed list property is written as an element typed TBaseList that holds the list's
    // unwrapped XML.
    EXPECT_NE(xml.find("<Itens Type=\"TBaseList\">" + caixa.FItens.Lista()->ToXML(false) +
                       "</Itens><Outros Type=\"TBaseList\">"),
              std::string::npos)
        << xml;

    auto lida = std::make_shared<TCaixaTeste>();
    const auto listaOriginal = lida->FItens.Lista();
    lida->FromXML(xml);
    // The read-only Itens keeps its existing list, which is filled in place. Outros, which started
    // without a list, receives one.
    EXPECT_EQ(lida->FItens.Lista(), listaOriginal);  // read-only: filled in place
    EXPECT_EQ(Quantidades(lida->FItens.Lista()), (std::vector<int>{1, 2}));
    ASSERT_TRUE(lida->FOutros);
    EXPECT_EQ(lida->FOutros.Get(0)->GetDescricao(), "c");
    // A clone serializes to exactly the XML that was read.
    EXPECT_EQ(Cast<TCaixaTeste>(lida->Clone())->ToXML(), xml);

    lida->ClearLists();
    EXPECT_TRUE(lida->FItens.IsEmpty());
    EXPECT_TRUE(lida->FOutros.IsEmpty());

    // An entity where the property wants a list is an error, not a silent empty list.
    try {
        // The Outros element carries an entity type where a list is expected. The error names the
        // property, the class and the XML path.
        lida->FromXML(
            "<Item><Outros Type=\"ItemTeste\"><Quantidade>1</Quantidade></Outros></Item>");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "a propriedade espera uma lista (propriedade \"Outros\" de TCaixaTeste em "
                     "Item[TCaixaTeste]/Outros)");
    }
}

TEST_F(ListTest, SortOrdersByTheComparison) {
    // The comparison returns the difference of the quantities: negative, zero or positive like a
    // three-way comparison.
    const auto porQuantidade = [](const IBaseList::Item& x, const IBaseList::Item& y) {
        return Cast<TItemTeste>(x)->FQuantidade - Cast<TItemTeste>(y)->FQuantidade;
    };
    // The cases cover empty, single, reversed, already sorted, many duplicates, and negatives
    // mixed with repeats.
    const std::vector<std::vector<int>> casos = {
        {},
        {1},
        {2, 1},
        {3, 1, 2},
        {5, 4, 3, 2, 1},
        {1, 2, 3, 4, 5},
        {2, 2, 1, 1, 2, 1},
        {9, -3, 7, 7, 0, 12, -3, 5, 1, 8, 8, 2, 6, 4, 11, 10},
    };
    for (const auto& caso : casos) {
        const auto lista = ListaDe(caso);
        lista->Sort(porQuantidade);
        auto esperado = caso;
        std::sort(esperado.begin(), esperado.end());
        // Only quantities are compared, so the relative order of equal quantities is not checked.
        EXPECT_EQ(Quantidades(lista), esperado);
    }
}

TEST_F(ListTest, XmlRoundTripAndWrongListType) {
    const auto lista = ListaDe({1, 2});
    const std::string xml = lista->ToXML(true);
    // rfind at position 0 tests a prefix. The wrapped form opens with a TBaseList element, and
    // each item is tagged with its registered name.
    EXPECT_EQ(xml.rfind("<TBaseList Type=\"TBaseList\"><Item Type=\"ItemTeste\">", 0), 0u) << xml;
    // The unwrapped form is just the concatenation of each item's own XML.
    EXPECT_EQ(lista->ToXML(false),
              Cast<IBaseIntf>(lista->Get(0))->ToXML() + Cast<IBaseIntf>(lista->Get(1))->ToXML());

    const auto lida = TFactory::NewList();
    lida->FromXML(xml);
    EXPECT_EQ(Quantidades(lida), (std::vector<int>{1, 2}));
    EXPECT_EQ(lida->ToXML(true), xml);

    const auto outra = TFactory::CreateList("ListaItensTeste");
    try {
        // A TListaItensTeste list refuses the wrapped form of a TBaseList and stays empty.
        outra->FromXML(xml);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "XML Inválido para a lista: TListaItensTeste");
    }
    EXPECT_TRUE(outra->IsEmpty());
    // Its own form is accepted.
    outra->AddAll(lista);
    const auto copia = TFactory::CreateList("ListaItensTeste");
    // Its own wrapped form, taken after AddAll, reads back with the same quantities.
    copia->FromXML(outra->ToXML(true));
    EXPECT_EQ(Quantidades(copia), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, BlankXmlLeavesTheListUnchanged) {
    const auto lista = ListaDe({1});
    for (const char* texto : {"", "   ", "\r\n\t "}) {
        // Empty or whitespace-only text leaves the contents as they were.
        lista->FromXML(texto);
        EXPECT_EQ(Quantidades(lista), (std::vector<int>{1}));
    }
}

TEST_F(ListTest, SaveToFileWritesTheWrappedForm) {
    PastaTemporaria pasta;
    const auto lista = ListaDe({3});
    // The ampersand in the text makes the file comparison cover whatever ToXML produces for it,
    // byte for byte.
    Cast<TItemTeste>(lista->First())->SetDescricao("Pão & café");
    const std::string arquivo = (pasta.Caminho() / "lista.xml").string();
    lista->SaveToFile(arquivo);
    EXPECT_EQ(pasta.Ler("lista.xml"), lista->ToXML(true));
    // SaveToFile does not create missing folders; it raises Exception.
    EXPECT_THROW(lista->SaveToFile((pasta.Caminho() / "nao/existe/lista.xml").string()), Exception);
}

}  // namespace
}  // namespace zel::teste
