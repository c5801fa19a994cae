#include "fiscal/cliente.h"

namespace zel {

TTipoPessoa TipoPessoaDaLetra(const std::optional<std::string>& texto) {
    return texto && *texto == "F" ? TTipoPessoa::tpFisica : TTipoPessoa::tpJuridica;
}

TTipoCliente TipoClienteDoTexto(const std::optional<std::string>& texto) {
    return texto && *texto == "RV" ? TTipoCliente::tcRevenda : TTipoCliente::tcConsumidorFinal;
}

TStatus StatusClienteDaLetra(const std::optional<std::string>& texto) {
    if (!texto) return TStatus::tpLiberado;
    if (*texto == "N") return TStatus::tpBloqueado;
    if (*texto == "I") return TStatus::tpInativo;
    if (*texto == "X") return TStatus::tpComRestricoes;
    return TStatus::tpLiberado;
}

}  // namespace zel
