#pragma once

#include <string>

namespace zel {

// What one web-service operation of the component answers: SEFAZ's status
// code (or the component's, from 5000 up) with its message and the XML texts
// the operation returns.
struct RespostaWebService {
    int codigo = 0;
    std::string mensagem;
    // Single send: the signed document sent. Disablement: the request sent.
    std::string xmlEnviado;
    // The answer: single send, the authorised document (nfeProc); batch
    // send, query and status, the authority's answer; cancellation, the
    // event's answer (empty when none came back).
    std::string xmlRetorno;
    // Cancellation only: the event's protocol and registration time.
    std::string protocolo;
    std::string dataHora;
};

}  // namespace zel
