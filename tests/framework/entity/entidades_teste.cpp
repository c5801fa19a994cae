/*
 * Registers the test entity classes and the test list once per process, and builds priced items
 * for the tests.
 */
#include "entidades_teste.h"

namespace zel::teste {

void RegistrarEntidadesDeTeste() {
    // The lambda initializes a function-local static, so it runs only on the first call. Every
    // test's SetUp can call this without registering anything twice.
    static const bool registrado = [] {
        TFactory::RegisterEntity<TItemTeste>();
        TFactory::RegisterEntity<TDocumentoTeste>();
        TFactory::RegisterEntity<TDocumentoVendaTeste>();
        TFactory::RegisterEntity<TCadastroTeste>();
        // Another class under a taken name: only the explicit form allows it.
        TFactory::RegisterEntity(std::string(TOutroTeste::kClassName), "DocumentoTeste",
                                 [] { return std::make_shared<TOutroTeste>(); });
        TFactory::RegisterEntity<TCaixaTeste>();
        TFactory::RegisterEntity<TAgendaTeste>();
        TFactory::RegisterList<TListaItensTeste>();
        return true;
    }();
    (void)registrado;
}

std::shared_ptr<TItemTeste> NovoItem(const std::string& descricao, int quantidade,
                                     const char* preco) {
    auto i = std::make_shared<TItemTeste>();
    i->SetDescricao(descricao);
    i->FQuantidade = quantidade;
    // The price comes from text such as "12.3456"; with the header's default it is "0".
    i->FPreco = Currency::Parse(preco);
    return i;
}

}  // namespace zel::teste
