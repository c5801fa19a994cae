#pragma once

#include <string>

namespace zel {

// A call that brought no usable answer: a code of the component's send
// families (so the results classify it: 2 not sent, 4 time-out, 6 nothing
// returned, 7 answer not readable) and a message that says what happened.
struct FalhaWebService {
    int codigo = 0;
    std::string mensagem;
};

namespace codigo_ws {
// Not sent (status 2): the request did not reach the service.
inline constexpr int kCertificadoCliente = 5001;    // our certificate refused or unusable
inline constexpr int kServidorNaoConfiavel = 5002;  // the server's certificate did not verify
inline constexpr int kCadeiaAusente = 5003;         // nfe/ca_autoridade missing or unreadable
inline constexpr int kSemConexao = 5004;            // no connection
inline constexpr int kMensagemInvalida = 5005;      // our request failed its own schema
inline constexpr int kSemEndereco = 5009;           // no address for the service
// Time-out (status 4): sent, and no answer within nfe/tempo_limite_ws_ms.
inline constexpr int kTempoEsgotado = 5006;
// Nothing returned (status 6).
inline constexpr int kFalhaSoap = 5102;     // a SOAP Fault
inline constexpr int kErroHttp = 5103;      // an HTTP error status without a fault
inline constexpr int kSemResultado = 5105;  // the connection closed with no answer
// Not readable (status 7): an answer that is no valid message of the service.
inline constexpr int kRespostaIlegivel = 5017;
}  // namespace codigo_ws

}  // namespace zel
