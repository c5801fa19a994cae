/*
 * Tests the entity factory and the reflection built on it. It covers creation by name ignoring
 * case, where the first registration of a name wins, and the reverse lookup of class names. It
 * also covers lists by name, interface casts across a virtual-inheritance diamond, and the
 * remembered cast checked against dynamic_cast. The remaining tests cover the ordered property
 * table of a derived entity, refusal of a property declared twice, and the base validation.
 * Fixture tests call RegistrarEntidadesDeTeste in SetUp, so the registry is filled whatever order
 * the tests run in.
 */
#include <gtest/gtest.h>

#include "entidades_teste.h"
#include "support/propriedade_esperada.h"

namespace zel::teste {
namespace {

class FactoryTest : public ::testing::Test {
  protected:
    void SetUp() override { RegistrarEntidadesDeTeste(); }
};

TEST_F(FactoryTest, CreateEntityIgnoresCaseAndFirstRegistrationWins) {
    // Three spellings of one registered name must all reach the same registration.
    for (const char* nome : {"DocumentoTeste", "documentoteste", "DOCUMENTOTESTE"}) {
        const auto e = TFactory::CreateEntity(nome);
        ASSERT_NE(e, nullptr) << nome;
        // TOutroTeste was registered under the same name afterwards.
        EXPECT_EQ(e->ClassName(), "TDocumentoTeste") << nome;
    }
    // The templated registration stores a class under its name without the leading "T", as
    // EntityName shows below.
    EXPECT_EQ(TFactory::CreateEntity("documentovendateste")->ClassName(), "TDocumentoVendaTeste");
    // Each call builds a new object with its own defaults.
    EXPECT_NE(TFactory::CreateEntity("ItemTeste"), TFactory::CreateEntity("ItemTeste"));
}

TEST_F(FactoryTest, UnknownNameRaisesWithTheNameQuoted) {
    try {
        // The result is discarded because only the exception matters.
        TFactory::CreateEntity("NotaInexistente");
        FAIL() << "no error";
    } catch (const EUnregistredEntity& e) {
        EXPECT_STREQ(e.what(), "Entidade \"NotaInexistente\" não Registrada na Factory!");
    }
    // An empty name matches no registration either, and CreateList raises the same exception type
    // as CreateEntity.
    EXPECT_THROW(TFactory::CreateEntity(""), EUnregistredEntity);
    EXPECT_THROW(TFactory::CreateList("ListaInexistente"), EUnregistredEntity);
}

TEST_F(FactoryTest, EntityNameIsExactAndCaseSensitive) {
    // EntityName is the reverse lookup from a class name, by exact match, so the lowercased class
    // name gives an empty result.
    EXPECT_EQ(TFactory::EntityName("TDocumentoVendaTeste"), "DocumentoVendaTeste");
    EXPECT_EQ(TFactory::EntityName("tdocumentovendateste"), "");
    EXPECT_EQ(TFactory::EntityName("TNuncaRegistrada"), "");
    // TOutroTeste still maps to the name it was explicitly registered under, even though
    // CreateEntity with that name builds a TDocumentoTeste.
    EXPECT_EQ(TFactory::EntityName("TOutroTeste"), "DocumentoTeste");
    EXPECT_EQ(TFactory::CreateEntity("ItemTeste")->EntityName(), "ItemTeste");
}

TEST_F(FactoryTest, ListsByNameAndPlainList) {
    // List names are matched ignoring case, just like entity names.
    const auto lista = TFactory::CreateList("listaitensteste");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(Cast<TBaseList>(lista)->ClassName(), "TListaItensTeste");
    const auto simples = TFactory::NewList();
    // NewList gives the plain base list, not any registered list class.
    EXPECT_EQ(Cast<TBaseList>(simples)->ClassName(), "TBaseList");
    EXPECT_TRUE(simples->IsEmpty());
}

// An extended document interface over a class hierarchy: every interface of
// the object is reachable from every other, and one object stays one object.
TEST_F(FactoryTest, CastsAcrossTheInterfaceDiamond) {
    // The object is held only through its root interface, so the casts below must find sibling
    // interfaces from it.
    const std::shared_ptr<IBaseIntf> base = TFactory::CreateEntity("DocumentoVendaTeste");
    const auto venda = Cast<IDocumentoVendaTeste>(base);
    const auto doc = Cast<IDocumentoTeste>(base);
    ASSERT_NE(venda, nullptr);
    ASSERT_NE(doc, nullptr);
    doc->SetNome("Nota");
    // The name written through one interface is read through the other, which shows that both
    // views are one object.
    EXPECT_EQ(venda->GetNome(), "Nota");
    // Casting back gives the very same root pointer, because virtual inheritance leaves a single
    // IBaseIntf subobject.
    EXPECT_EQ(Cast<IBaseIntf>(venda), base);
    EXPECT_EQ(Cast<IInterface>(doc).get(), Cast<IInterface>(base).get());
    EXPECT_TRUE(Supports<IDocumentoVendaTeste>(base));
    EXPECT_TRUE(base->Supports<IDocumentoTeste>());
    EXPECT_FALSE(Supports<IItemTeste>(base));
    // A null source gives false from Supports and null from Cast, instead of raising.
    EXPECT_FALSE(Supports<IItemTeste>(std::shared_ptr<IBaseIntf>()));

    EXPECT_EQ(Cast<IDocumentoTeste>(std::shared_ptr<IBaseIntf>()), nullptr);
    try {
        Cast<IItemTeste>(base);
        FAIL() << "no error";
    } catch (const EIntfCastError& e) {
        // The message names the dynamic class and the target interface with their namespaces.
        EXPECT_STREQ(e.what(),
                     "Interface não suportada: zel::teste::TDocumentoVendaTeste não implementa "
                     "zel::teste::IItemTeste");
    }
    // The plain document is not the sale document.
    EXPECT_THROW(Cast<IDocumentoVendaTeste>(TFactory::CreateEntity("DocumentoTeste")),
                 EIntfCastError);
}

// Casts are remembered per class and per place of the source in it: an
// object met again, another class in between, a base present twice (whose
// two places cast to two different objects) and a cast that fails all give
// what dynamic_cast gives.
struct RaizCast {
    // The virtual destructor makes the hierarchy polymorphic, which dynamic_cast requires.
    virtual ~RaizCast() = default;
    int r = 0;
};
struct FolhaCast : RaizCast {
    int f = 0;
};
struct LadoA : FolhaCast {
    int a = 0;
};
struct LadoB : FolhaCast {
    int b = 0;
};
// The bases are non-virtual, so DuplaCast holds two FolhaCast and two RaizCast subobjects, one
// through LadoA and one through LadoB.
struct DuplaCast : LadoA, LadoB {
    int d = 0;
};
struct SimplesCast : FolhaCast {
    int s = 0;
};

TEST(CastLembrado, GivesWhatDynamicCastGivesWhateverTheOrder) {
    DuplaCast dupla;
    SimplesCast simples;
    RaizCast solta;
    RaizCast* viaA = static_cast<LadoA*>(&dupla);
    RaizCast* viaB = static_cast<LadoB*>(&dupla);
    // This confirms that the two RaizCast places really have distinct addresses.
    ASSERT_NE(static_cast<void*>(viaA), static_cast<void*>(viaB));
    // Repeats and alternation make a remembered result be reused, and also checked against another
    // class or another base place. &solta has no FolhaCast, so every cast from it gives null;
    // &simples has no LadoB.
    RaizCast* const origens[] = {viaA, viaB, viaA, &simples, viaB, &solta, viaA, viaA, &simples};
    for (RaizCast* o : origens) {
        EXPECT_EQ(detail::CastLembrado<FolhaCast>(o), dynamic_cast<FolhaCast*>(o));
        EXPECT_EQ(detail::CastLembrado<LadoB>(o), dynamic_cast<LadoB*>(o));
        const RaizCast* constante = o;
        EXPECT_EQ(detail::CastLembrado<const FolhaCast>(constante),
                  dynamic_cast<const FolhaCast*>(constante));
    }
    // viaB must land in LadoB's FolhaCast, not in the one remembered from viaA.
    EXPECT_EQ(detail::CastLembrado<FolhaCast>(viaB),
              static_cast<FolhaCast*>(static_cast<LadoB*>(&dupla)));

    // Through the entities' interface diamond, alternating classes.
    const auto venda = TFactory::CreateEntity("DocumentoVendaTeste");
    const auto doc = TFactory::CreateEntity("DocumentoTeste");
    // Alternating the two entity classes checks that a result remembered for one class is not
    // applied to the other.
    for (const auto& e : {venda, doc, venda, venda, doc}) {
        EXPECT_EQ(Cast<IDocumentoTeste>(e).get(), dynamic_cast<IDocumentoTeste*>(e.get()));
        EXPECT_EQ(Supports<IDocumentoVendaTeste>(e), e == venda);
        if (e == doc)
            EXPECT_THROW(Cast<IDocumentoVendaTeste>(e), EIntfCastError);
        else
            EXPECT_EQ(Cast<IDocumentoVendaTeste>(e).get(),
                      dynamic_cast<IDocumentoVendaTeste*>(e.get()));
    }
}

TEST_F(FactoryTest, PropertyTableKeepsAncestorsFirstWithKindsAndTypeNames) {
    // Entries run ancestors first: the inherited IsPersistent, then TDocumentoTeste's declarations
    // in order, then Troco. Currency, Double, TDateTime and TDate all share the Float kind. The
    // final flag is true for Itens and Dobro, which are declared with ReadOnly, and for
    // IsPersistent.
    const PropriedadeEsperada esperados[] = {
        {"IsPersistent", PropertyKind::Enumeration, "Boolean", true},
        {"Id", PropertyKind::Integer, "Integer", false},
        {"Numero", PropertyKind::Int64, "Int64", false},
        {"Nome", PropertyKind::String, "string", false},
        {"Observacao", PropertyKind::String, "string", false},
        {"Total", PropertyKind::Float, "Currency", false},
        {"Peso", PropertyKind::Float, "Double", false},
        {"Emissao", PropertyKind::Float, "TDateTime", false},
        {"Vencimento", PropertyKind::Float, "TDate", false},
        {"Ativo", PropertyKind::Enumeration, "Boolean", false},
        {"Situacao", PropertyKind::Char, "Char", false},
        {"Cor", PropertyKind::Enumeration, "TCor", false},
        {"Anotacao", PropertyKind::Variant, "Variant", false},
        {"Principal", PropertyKind::Interface, "IItemTeste", false},
        {"Itens", PropertyKind::Interface, "IBaseList", true},
        {"Extras", PropertyKind::Interface, "IBaseList", false},
        {"Dobro", PropertyKind::Integer, "Integer", true},
        {"Troco", PropertyKind::Float, "Currency", false},
    };
    const PropertyList& props = TDocumentoVendaTeste::StaticProperties();
    ConferirPropriedades(props, esperados);
    // Every one of them, in this order.
    ASSERT_EQ(props.size(), std::size(esperados));
    for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i].name, esperados[i].nome);
    // The lookup ignores case and returns a pointer into the list itself, so it equals the last
    // entry's address.
    EXPECT_EQ(FindProperty(props, "tROCO"), &props.back());
    EXPECT_EQ(FindProperty(props, "Inexistente"), nullptr);
}

class TDuplicada : public Entity<TDuplicada> {
  public:
    static constexpr std::string_view kClassName = "TDuplicada";
    static void DeclareProperties(PropertyTable<TDuplicada>& p) {
        p.Add("Codigo", &TDuplicada::FCodigo);
        // This name differs from the previous one only in case, which counts as a duplicate.
        p.Add("codigo", &TDuplicada::FCodigo);
    }
    int FCodigo = 0;
};

TEST_F(FactoryTest, PropertyDeclaredTwiceIsRefused) {
    try {
        // The table is built on the first StaticProperties call, which raises, and the message
        // quotes the second spelling.
        TDuplicada::StaticProperties();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Propriedade \"codigo\" declarada duas vezes em TDuplicada");
    }
}

TEST_F(FactoryTest, AbstractValidationRaisesUnlessOverridden) {
    const auto outro = TFactory::CreateEntity("CadastroTeste");
    // TCadastroTeste overrides neither Validate nor IsValid, so the inherited versions raise.
    EXPECT_THROW(outro->Validate(), Exception);
    EXPECT_THROW(outro->IsValid(), Exception);
    const auto doc = Cast<TDocumentoTeste>(TFactory::CreateEntity("DocumentoTeste"));
    // IsValid needs FId > 0 and Validate needs a non-empty name, so a fresh document fails both
    // until both are set.
    EXPECT_FALSE(doc->IsValid());
    EXPECT_THROW(doc->Validate(), Exception);
    doc->FId = 3;
    doc->SetNome("x");
    EXPECT_TRUE(doc->IsValid());
    EXPECT_NO_THROW(doc->Validate());
}

}  // namespace
}  // namespace zel::teste
