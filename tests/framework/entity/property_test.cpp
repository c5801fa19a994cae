// The set-of-enumeration and plain object-reference kinds: their place in the
// property table and their entity XML form, written and read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entidades_teste.h"
#include "support/propriedade_esperada.h"

namespace zel::teste {
namespace {

using D = TDiaSemana;

// Registers the test entities, then builds the agenda through the factory by its registered name,
// so each case starts from a fresh object with default fields.
std::shared_ptr<TAgendaTeste> NovaAgenda() {
    RegistrarEntidadesDeTeste();
    return Cast<TAgendaTeste>(TFactory::CreateEntity("AgendaTeste"));
}

// Origem is the only row whose last flag is true, and it is the property the later test finds
// written but skipped on reading.
TEST(Property, SetAndObjectKindsInTheTable) {
    const PropriedadeEsperada esperadas[] = {
        {"Dias", PropertyKind::Set, "TDiasSemana", false},
        {"Responsavel", PropertyKind::Object, "TItemTeste", false},
        {"Anotacoes", PropertyKind::Object, "TAnotacoesTeste", false},
        {"Origem", PropertyKind::Object, "TItemTeste", true},
    };
    const PropertyList& props = TAgendaTeste::StaticProperties();
    ConferirPropriedades(props, esperadas);
    // The set's elements are named by the enumeration's own table.
    EXPECT_EQ(FindProperty(props, "Dias")->enumNames.typeName, "TDiaSemana");
}

// An empty set writes no element at all. Names come out in ordinal order whatever the insertion
// order, so Sabado, Domingo, Quarta is written dsDomingo,dsQuarta,dsSabado. Each case is read back
// into a fresh agenda to prove the form restores the same set.
TEST(Property, SetIsWrittenByElementNamesInOrdinalOrder) {
    struct Caso {
        EnumSet<D> dias;
        const char* elemento;  // "" = no element
    } casos[] = {
        {{}, ""},
        {{D::dsSegunda}, "<Dias Type=\"TDiasSemana\">dsSegunda</Dias>"},
        {{D::dsSabado, D::dsDomingo, D::dsQuarta},
         "<Dias Type=\"TDiasSemana\">dsDomingo,dsQuarta,dsSabado</Dias>"},
    };
    for (const auto& c : casos) {
        auto agenda = NovaAgenda();
        agenda->FDias = c.dias;
        const std::string xml = agenda->ToXML();
        SCOPED_TRACE(xml);
        // The empty sentinel is recognised by its first byte; for it, only the absence of any Dias
        // element is checked.
        if (*c.elemento == '\0') {
            EXPECT_EQ(xml.find("<Dias"), std::string::npos);
        } else {
            EXPECT_NE(xml.find(c.elemento), std::string::npos);
        }
        auto lida = NovaAgenda();
        lida->FromXML(xml);
        EXPECT_EQ(lida->FDias, c.dias);
    }
}

// Reading trims spaces around each name, drops enclosing brackets, matches names regardless of
// case, ignores empty entries and collapses duplicates. Empty text yields the empty set.
TEST(Property, SetIsReadFromCommaSeparatedNames) {
    struct Caso {
        const char* texto;
        EnumSet<D> esperado;
    } casos[] = {
        {"dsSegunda,dsSexta", {D::dsSegunda, D::dsSexta}},
        {" dsSexta , dsSegunda ", {D::dsSegunda, D::dsSexta}},
        {"[dsTerca]", {D::dsTerca}},
        {"DSTERCA,,dsterca", {D::dsTerca}},
        {"", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        auto agenda = NovaAgenda();
        // Seeding dsDomingo first shows that reading replaces the set rather than adding to it,
        // which the empty-text case relies on.
        agenda->FDias = {D::dsDomingo};
        agenda->FromXML(std::string("<Item Type=\"AgendaTeste\"><Dias Type=\"TDiasSemana\">") +
                        c.texto + "</Dias></Item>");
        EXPECT_EQ(agenda->FDias, c.esperado);
    }
    auto agenda = NovaAgenda();
    // One unknown name fails the whole read. The message names the bad value, the set type, the
    // property and the owning class.
    try {
        agenda->FromXML(
            "<Item Type=\"AgendaTeste\"><Dias Type=\"TDiasSemana\">dsSegunda,dsFeriado</Dias>"
            "</Item>");
        FAIL() << "an unknown element name must be refused";
    } catch (const Exception& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("\"dsFeriado\" não é um valor de TDiasSemana"), std::string::npos) << m;
        EXPECT_NE(m.find("propriedade \"Dias\" de TAgendaTeste"), std::string::npos) << m;
    }
}

// An entity-valued property is written as a nested element holding the item's full property form
// with its text escaped. Reading it builds a new entity of that type.
TEST(Property, ObjectReferenceToAnEntityIsWrittenNestedAndReadAsANewEntity) {
    auto agenda = NovaAgenda();
    agenda->FNome = "Plantão";
    agenda->FResponsavel = NovoItem("Ana & <Bia>", 3, "2.5");
    const std::string xml = agenda->ToXML();
    EXPECT_NE(xml.find("<Responsavel Type=\"ItemTeste\">"
                       "<IsPersistent Type=\"Boolean\">False</IsPersistent>"
                       "<Descricao Type=\"string\">Ana &amp; &lt;Bia&gt;</Descricao>"
                       "<Quantidade Type=\"Integer\">3</Quantidade>"
                       "<Preco Type=\"Currency\">2.5</Preco>"
                       "</Responsavel>"),
              std::string::npos)
        << xml;

    // The clone must get its own TItemTeste with equal values; the pointer comparison below
    // catches a shallow copy.
    const auto copia = Cast<TAgendaTeste>(agenda->Clone());
    ASSERT_NE(copia->FResponsavel, nullptr);
    EXPECT_NE(copia->FResponsavel, agenda->FResponsavel);  // a new object, not shared
    EXPECT_EQ(copia->FResponsavel->GetDescricao(), "Ana & <Bia>");
    EXPECT_EQ(copia->FResponsavel->FQuantidade, 3);
    EXPECT_EQ(copia->FResponsavel->FPreco, Currency::Parse("2.5"));
    EXPECT_EQ(copia->FNome, "Plantão");
}

// Three cases are skipped. An object that is not an entity is never written, and an unassigned
// reference writes nothing. The read-only Origem is written but ignored on reading.
TEST(Property, ObjectThatIsNoEntityOrIsReadOnlyOrEmptyIsNeitherWrittenNorRead) {
    auto agenda = NovaAgenda();
    agenda->FAnotacoes = std::make_shared<TAnotacoesTeste>();
    agenda->FAnotacoes->linhas = {"ligar ao fornecedor"};
    agenda->FOrigem = NovoItem("origem", 1, "2.5");
    const std::string xml = agenda->ToXML();
    EXPECT_EQ(xml.find("<Anotacoes"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<Responsavel"), std::string::npos) << xml;  // unassigned
    EXPECT_NE(xml.find("<Origem Type=\"ItemTeste\">"), std::string::npos) << xml;

    // Read-only: skipped; the object held stays.
    auto lida = NovaAgenda();
    const auto mantida = NovoItem("mantida", 2, "2.5");
    lida->FOrigem = mantida;
    lida->FromXML(xml);
    EXPECT_EQ(lida->FOrigem, mantida);
    EXPECT_EQ(lida->FOrigem->GetDescricao(), "mantida");
    // Nothing was written for Anotacoes, so the fresh agenda's null reference stays null.
    EXPECT_EQ(lida->FAnotacoes, nullptr);
}

// A registered entity type that is not a TItemTeste is read past without touching the held
// reference. A type the factory does not know raises EUnregistredEntity.
TEST(Property, ObjectOfAnotherClassIsNotAssignedAndAnUnknownTypeRaises) {
    auto agenda = NovaAgenda();
    const auto antes = NovoItem("antes", 1, "2.5");
    agenda->FResponsavel = antes;
    // "DocumentoVendaTeste" is an entity, but not a TItemTeste.
    agenda->FromXML(
        "<Item Type=\"AgendaTeste\"><Responsavel Type=\"DocumentoVendaTeste\">"
        "<Nome Type=\"string\">x</Nome></Responsavel></Item>");
    EXPECT_EQ(agenda->FResponsavel, antes);
    EXPECT_THROW(agenda->FromXML("<Item Type=\"AgendaTeste\"><Responsavel Type=\"Ninguem\">"
                                 "<Nome Type=\"string\">x</Nome></Responsavel></Item>"),
                 EUnregistredEntity);
}

// A set value can be given as comma-separated names or as a bit mask by ordinal. 5 is bits 0 and
// 2, so dsDomingo and dsTerca, and 0 is the empty set.
TEST(Property, CreateWithValuesSetsASetByNamesOrBitsButNoObject) {
    RegistrarEntidadesDeTeste();
    struct Caso {
        Variant valor;
        EnumSet<D> esperado;
    } casos[] = {
        {Variant("dsSegunda,dsQuarta"), {D::dsSegunda, D::dsQuarta}},
        {Variant(5), {D::dsDomingo, D::dsTerca}},
        {Variant(0), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.AsString());
        const auto agenda = TAgendaTeste::CreateWithValues({{"Dias", c.valor}});
        EXPECT_EQ(agenda->FDias, c.esperado);
    }
    // 128 sets bit 7, beyond the seven days, so it is refused, as are -1 and an unknown name. An
    // object-reference property cannot be set this way at all.
    for (const Variant& ruim : {Variant(128), Variant(-1), Variant("dsNenhum")})
        EXPECT_THROW(TAgendaTeste::CreateWithValues({{"Dias", ruim}}), Exception)
            << ruim.AsString();
    EXPECT_THROW(TAgendaTeste::CreateWithValues({{"Responsavel", Variant("x")}}), Exception);
}

}  // namespace
}  // namespace zel::teste
