#include "emission/servicos/web_services_nao_enviados.h"

namespace zel {
namespace {

RespostaWebService NaoEnviada() {
    RespostaWebService r;
    r.codigo = WebServicesNaoEnviados::kCodigo;
    r.mensagem = WebServicesNaoEnviados::kMensagem;
    return r;
}

}  // namespace

RespostaWebService WebServicesNaoEnviados::StatusServico(std::string_view, std::string_view, int,
                                                         const CertificadoA1&, std::string_view) {
    return NaoEnviada();
}

RespostaWebService WebServicesNaoEnviados::ConsultaDocumento(std::string_view, int,
                                                             const CertificadoA1&, std::string_view,
                                                             std::string_view) {
    return NaoEnviada();
}

RespostaWebService WebServicesNaoEnviados::Inutilizacao(std::string_view, const DadosInutilizacao&,
                                                        const CertificadoA1&, std::string_view) {
    return NaoEnviada();
}

RespostaWebService WebServicesNaoEnviados::EventoCancelamento(std::string_view, const DadosEvento&,
                                                              const CertificadoA1&,
                                                              std::string_view) {
    return NaoEnviada();
}

RespostaWebService WebServicesNaoEnviados::EnvioDocumento(std::string_view, std::string_view,
                                                          const CertificadoA1&, std::string_view) {
    return NaoEnviada();
}

RespostaWebService WebServicesNaoEnviados::EnvioLote(std::string_view, int, const CertificadoA1&,
                                                     std::string_view, std::string_view) {
    return NaoEnviada();
}

}  // namespace zel
