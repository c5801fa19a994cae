#include "branch/empresa.h"

namespace zel {

std::string TEmpresa::GetEstado() const {
    return FCidadeIBGE ? FCidadeIBGE->GetUf() : FEstado;
}

std::string TEmpresa::GetUf() const {
    return FCidadeIBGE ? FCidadeIBGE->GetUf() : FUf;
}

bool TEmpresa::GetIsEmpresaVendaAVista() const {
    return FEmpresa_Id == 0;
}

}  // namespace zel
