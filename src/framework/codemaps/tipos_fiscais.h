#pragma once

#include <iterator>
#include <span>
#include <string_view>
#include <utility>

namespace zel {

// State of a fiscal document (nota_fiscal.status_nfe).
enum class TStatusNfe {
    snEmProcessamento = 0,
    snProcessada = 1,
    snInutilizada = 2,
    snRejeitada = 3,
    snFormContinuo = 4,
    snDenegada = 5,
};

// Kind of a fiscal document (nota_fiscal.tipo_nota).
enum class TTipoNota {
    tnDevolForn = 0,
    tnEntrada = 1,
    tnVendaEmpresa = 2,
    tnTransferencia = 3,
    tnVenda = 4,
    tnDevolCliente = 5,
    tnVendaEmpresaCliente = 6,
    tnPerda = 7,
    tnRemessaConserto = 8,
    tnRecTransf = 9,
    tnOutrasOperProdEnt = 10,
    tnOutrasOperProdSai = 11,
    tnOutrasOperBensEnt = 12,
    tnOutrasOperBensSai = 13,
    tnComplementar = 14,
    tnVendaConsumidor = 15,
    tnSATCFe = 16,
};

// What an emission operation's answer means, whatever produced the raw code.
enum class TTipoRetornoEmissaoFiscal {
    trefNaoClassificado = 0,
    trefSucesso = 1,                                // authorised, signed, key generated...
    trefSolicitacaoNaoEncaminhada = 2,              // the component could not send the request
    trefSolicitacaoNaoAtendida = 3,                 // the service is paralysed
    trefSolicitacaoSemRespostaDoProcessamento = 4,  // time-out waiting for processing
    trefReservado = 5,                              // never produced by this system
    trefProblemaNaResposta = 6,                     // the web service returned nothing
    trefFalhaNoTratamentoDaResposta = 7,            // the answer could not be read
    trefRejeicao = 8,
    trefDenegada = 9,
    trefNaoConstaNaBaseSefaz = 10,  // SEFAZ code 217
};

}  // namespace zel
