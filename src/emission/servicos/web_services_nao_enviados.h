#pragma once

#include <memory>

#include "emission/servicos/web_services_nfe.h"

namespace zel {

// This installation has no SOAP client yet: every operation answers that the
// request was not sent (a component code of the not-sent family), so the
// results say so instead of pretending an answer.
class WebServicesNaoEnviados : public WebServicesNFe {
  public:
    static constexpr int kCodigo = 5007;
    static constexpr const char* kMensagem =
        "Requisição não enviada: o acesso aos web services da SEFAZ não está disponível nesta "
        "instalação";

    RespostaWebService StatusServico(std::string_view, std::string_view, int, const CertificadoA1&,
                                     std::string_view) override;
    RespostaWebService ConsultaDocumento(std::string_view, int, const CertificadoA1&,
                                         std::string_view, std::string_view) override;
    RespostaWebService Inutilizacao(std::string_view, const DadosInutilizacao&,
                                    const CertificadoA1&, std::string_view) override;
    RespostaWebService EventoCancelamento(std::string_view, const DadosEvento&,
                                          const CertificadoA1&, std::string_view) override;
    RespostaWebService EnvioDocumento(std::string_view, std::string_view, const CertificadoA1&,
                                      std::string_view) override;
    RespostaWebService EnvioLote(std::string_view, int, const CertificadoA1&, std::string_view,
                                 std::string_view) override;
};

}  // namespace zel
