#pragma once

#include <string_view>

#include "emission/componente/certificado_a1.h"
#include "emission/servicos/dados_envelopes.h"
#include "emission/servicos/resposta_web_service.h"

namespace zel {

// The authority's web services as the component reaches them (SOAP over
// mutual TLS with the branch's certificate). `ws` names the authorising
// service of the branch's state; `versao` is the layout ("3.10", "1.00" for
// events). Operations answer every failure with a code, never throw.
class WebServicesNFe {
  public:
    virtual ~WebServicesNFe() = default;

    virtual RespostaWebService StatusServico(std::string_view ws, std::string_view uf, int ambiente,
                                             const CertificadoA1& certificado,
                                             std::string_view versao) = 0;
    virtual RespostaWebService ConsultaDocumento(std::string_view ws, int ambiente,
                                                 const CertificadoA1& certificado,
                                                 std::string_view versao,
                                                 std::string_view chave) = 0;
    virtual RespostaWebService Inutilizacao(std::string_view ws, const DadosInutilizacao& dados,
                                            const CertificadoA1& certificado,
                                            std::string_view versao) = 0;
    virtual RespostaWebService EventoCancelamento(std::string_view ws, const DadosEvento& dados,
                                                  const CertificadoA1& certificado,
                                                  std::string_view versaoEvento) = 0;
    virtual RespostaWebService EnvioDocumento(std::string_view ws, std::string_view xml,
                                              const CertificadoA1& certificado,
                                              std::string_view versao) = 0;
    virtual RespostaWebService EnvioLote(std::string_view ws, int ambiente,
                                         const CertificadoA1& certificado, std::string_view versao,
                                         std::string_view lote) = 0;
};

}  // namespace zel
