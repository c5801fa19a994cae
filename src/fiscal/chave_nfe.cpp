#include "fiscal/chave_nfe.h"

#include <string>

#include "framework/core/errors.h"
#include "framework/util/chave_acesso.h"
#include "framework/util/texto.h"

namespace zel {

namespace {

// Applies a mask of '9' slots to digits: "99.999.999/9999-99".
std::string Mascarar(std::string_view digitos, std::string_view mascara) {
    std::string saida;
    std::size_t i = 0;
    for (char m : mascara) {
        if (m == '9') {
            saida += i < digitos.size() ? digitos[i] : ' ';
            ++i;
        } else {
            saida += m;
        }
    }
    return saida;
}

}  // namespace

bool TChaveNFe::ChaveValida(std::string_view chave) noexcept {
    return ChaveAcessoValida(chave);
}

TChaveNFe::TChaveNFe(std::string_view chave) {
    if (!ChaveValida(chave))
        throw EInvalidOperationError("A chave de acesso \"" + std::string(chave) +
                                     "\" da NFE não é valida.");
    chave_ = ApenasNumeros(chave);
}

std::string TChaveNFe::Formatada() const {
    return UF() + "-" + AnoMes() + "-" + Mascarar(CNPJ(), "99.999.999/9999-99") + "-" + Modelo() +
           "-" + Serie() + "-" + Mascarar(NumeroNF(), "999.999.999") + "-" +
           Mascarar(CodigoNF(), "999.999.999") + "-" + DV();
}

}  // namespace zel
