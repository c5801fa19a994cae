#include "fiscal/nfe_chave.h"

#include "framework/util/chave_acesso.h"

namespace zel {

TNFeChave NFeChaveDoTexto(const std::string& chave) {
    return {std::string(ParteDaChave(chave, ParteChave::CodigoNumerico)),
            std::string(ParteDaChave(chave, ParteChave::Digito)), chave};
}

}  // namespace zel
