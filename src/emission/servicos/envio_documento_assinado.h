#pragma once

#include <string>

#include "emission/servicos/servicos_nfce.h"

namespace zel {

// What happened to one signed document sent to the authority.
struct ResultadoEnvioDocumento {
    enum class Desfecho {
        kAutorizado,  // 100 or 150: protocol and nfeProc stored, status "P"
        kRejeitado,   // rejected ("R") or denied ("D"): listed as refused again
        kNaoEnviado,  // no answer from the authority: nothing written, stays "E"
    };
    Desfecho desfecho = Desfecho::kNaoEnviado;
    TTipoRetornoEmissaoFiscal status{};
    int codigo = 0;
    std::string mensagem;
    std::string protocolo;
};

// Sends one signed NFC-e (a batch of one, EnviarLoteNFCe) and stores the
// answer as the authority-return update writes it: an authorised document
// gets status "P", its protocol, protocol time, sending time and the nfeProc
// in xml_nfe; a rejected or denied one gets status "R" or "D" and the
// authority's code and reason in nota_fiscal_status_envio, so the re-sign
// window lists it again with its reason. A call that brought no answer
// (not sent, time-out, nothing or an unreadable answer) writes nothing: the
// document stays "E" for the suite's transmission service. The send is never
// repeated here. Database errors surface as exceptions.
ResultadoEnvioDocumento EnviarDocumentoAssinado(IServicosNFCe& servicos, int notaFiscalId,
                                                int filialId, const std::string& xmlAssinado);

}  // namespace zel
