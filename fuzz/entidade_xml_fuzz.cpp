// The entity XML form, through its public API only: a document that
// FromXML accepts writes back (ToXML) to a text that reads again into an
// entity writing the same text. Refusals are zel::Exception, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "achado.h"
#include "entidades_teste.h"
#include "framework/entity/factory.h"

namespace {

using namespace zel;

std::string IdaEVolta(const char* classe, const std::string& xml) {
    auto entidade = TFactory::CreateEntity(classe);
    entidade->FromXML(xml);
    return entidade->ToXML();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const bool registrado = [] {
        teste::RegistrarEntidadesDeTeste();
        return true;
    }();
    (void)registrado;
    if (tamanho == 0) return 0;
    // The first byte picks the class: a document with lists and nested
    // entities, a small item, or (bit 1) an entity with a set and object
    // references.
    const char* classe = (dados[0] & 2) != 0   ? "AgendaTeste"
                         : (dados[0] & 1) != 0 ? "ItemTeste"
                                               : "DocumentoVendaTeste";
    const std::string xml(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    std::string primeira;
    try {
        primeira = IdaEVolta(classe, xml);
    } catch (const Exception&) {
        return 0;
    }
    std::string segunda;
    try {
        segunda = IdaEVolta(classe, primeira);
    } catch (const Exception& e) {
        ZEL_ACHADO_SE(true, "o próprio ToXML não se lê de volta: %s", e.what());
    }
    ZEL_ACHADO_SE(segunda != primeira, "ida e volta instável:\n%s\n%s", primeira.c_str(),
                  segunda.c_str());
    return 0;
}
