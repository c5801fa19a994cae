#include "entidades_teste.h"

namespace zel::teste {

void RegistrarEntidadesDeTeste() {
    static const bool registrado = [] {
        TFactory::RegisterEntity<TItemTeste>("ItemTeste");
        TFactory::RegisterEntity<TDocumentoTeste>("DocumentoTeste");
        TFactory::RegisterEntity<TDocumentoVendaTeste>("DocumentoVendaTeste");
        TFactory::RegisterEntity<TCadastroTeste>("CadastroTeste");
        TFactory::RegisterEntity<TOutroTeste>("DocumentoTeste");
        TFactory::RegisterEntity<TCaixaTeste>("CaixaTeste");
        TFactory::RegisterList<TListaItensTeste>("ListaItensTeste");
        return true;
    }();
    (void)registrado;
}

}  // namespace zel::teste
