#include "fiscal/chave_nfe.h"

#include <string>

#include "framework/core/errors.h"
#include "framework/util/texto.h"

namespace zel {

bool TChaveNFe::ChaveValida(std::string_view chave) noexcept {
    return ChaveAcessoValida(chave);
}

TChaveNFe::TChaveNFe(std::string_view chave) {
    if (!ChaveValida(chave))
        throw EInvalidOperationError("A chave de acesso \"" + std::string(chave) +
                                     "\" da NFE não é valida.");
    chave_ = ApenasNumeros(chave);
}

}  // namespace zel
