#include "fiscal/nfe_chave.h"

namespace zel {

TNFeChave NFeChaveDoTexto(const std::string& chave) {
    TNFeChave r;
    r.Chave = chave;
    if (chave.size() > 35) r.CodigoNumerico = chave.substr(35, 8);
    if (chave.size() > 43) r.DigitoVerificador = chave.substr(43, 1);
    return r;
}

}  // namespace zel
