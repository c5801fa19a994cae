#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <variant>

#include "emission/componente/certificado.h"
#include "emission/ws/falha_web_service.h"

namespace zel {

struct ConfiguracaoClienteSoap {
    // PEM bundle of the authorities' chain (nfe/ca_autoridade): the only
    // certificates the server's is verified against.
    std::string caAutoridade;
    // Limit of a whole call, connection included (nfe/tempo_limite_ws_ms).
    std::chrono::milliseconds tempoLimite{30000};
    // Answers above this many bytes are cut off and refused.
    std::size_t maiorResposta = 2 * 1024 * 1024;
};

struct RespostaHttp {
    long status = 0;
    std::string corpo;
};

// SOAP 1.2 over HTTPS with mutual TLS, through libcurl and OpenSSL: TLS 1.2
// or later, https only, no redirects, the server always verified against
// the configured bundle (host name included), our certificate and key handed
// to TLS from memory (opened once by the caller, never written anywhere).
// One POST per call and no retry: whether a call may be repeated is the
// caller's decision. Safe to use from several threads (one handle per call).
class ClienteSoap {
  public:
    ClienteSoap(ConfiguracaoClienteSoap configuracao,
                std::shared_ptr<const componente::Certificado> certificado);

    // The HTTP answer (any status), or why there is none: the bundle is
    // missing or unreadable (5003), no connection (5004), our certificate
    // refused (5001), the server's not trusted (5002), time-out (5006), the
    // connection dropped before an answer (5105) or an answer cut short or
    // too big (5017).
    std::variant<RespostaHttp, FalhaWebService> Postar(const std::string& url,
                                                       const std::string& acaoSoap,
                                                       const std::string& envelope) const;

  private:
    ConfiguracaoClienteSoap configuracao_;
    std::shared_ptr<const componente::Certificado> certificado_;
};

}  // namespace zel
