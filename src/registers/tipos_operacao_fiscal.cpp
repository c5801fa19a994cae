#include "registers/tipos_operacao_fiscal.h"

#include "framework/core/texto_ascii.h"

namespace zel {

TTipoOperacao LetraParaTipoOperacao(std::string_view texto) {
    return IguaisSemCaixaAscii(texto, "S") ? TTipoOperacao::toSaida : TTipoOperacao::toEntrada;
}

TValorNaoTributado LetraParaValorNaoTributado(std::string_view texto) {
    if (IguaisSemCaixaAscii(texto, "I")) return TValorNaoTributado::vntIsento;
    if (IguaisSemCaixaAscii(texto, "O")) return TValorNaoTributado::vntOutras;
    return TValorNaoTributado::vntNenhum;
}

TTipoDestinatario LetraParaTipoDestinatario(std::string_view texto) {
    if (IguaisSemCaixaAscii(texto, "C")) return TTipoDestinatario::tdCliente;
    if (IguaisSemCaixaAscii(texto, "F")) return TTipoDestinatario::tdFornecedor;
    return TTipoDestinatario::tdNenhum;
}

TTipoPreco LetraParaTipoPreco(std::string_view texto) {
    if (texto == "2") return TTipoPreco::tpPreco2;
    if (texto == "3") return TTipoPreco::tpPreco3;
    if (IguaisSemCaixaAscii(texto, "C")) return TTipoPreco::tpPrecoFabrica;
    return TTipoPreco::tpPreco1;
}

}  // namespace zel
