#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <variant>

#include "emission/componente/certificado.h"
#include "emission/componente/nfe_util_componente.h"
#include "emission/servicos/web_services_nfe.h"
#include "emission/ws/enderecos_web_services.h"
#include "emission/ws/leitor_resposta_sefaz.h"

namespace zel {

struct ConfiguracaoWebServicesSefaz {
    std::string caAutoridade;                      // nfe/ca_autoridade
    std::chrono::milliseconds tempoLimite{30000};  // nfe/tempo_limite_ws_ms, per call
    std::string enderecoBase;                      // nfe/endereco_ws
    // Attempts of a query or status call whose answer did not come (a send
    // is never repeated: its answer is asked for with the query instead).
    int tentativasConsulta = 3;
    // The asynchronous road (an answer 103 with a receipt): receipt queries
    // and the wait before each.
    int consultasRecibo = 5;
    std::chrono::milliseconds esperaRecibo{1000};

    // From sistema_zel.ini.
    static ConfiguracaoWebServicesSefaz DaConfiguracaoLocal();
};

// The authority's web services reached for real: each request built with
// its layout version's message, checked against its official schema,
// wrapped in the SOAP 1.2 envelope (3.10 with nfeCabecMsg) and posted over
// mutual TLS (ClienteSoap); each answer read only when it is a valid message
// of the service (LerRespostaSefaz). `ws` is the authoriser code of the
// branch's state; its address comes from the published table or the
// overriding base address. A failure is a component code and a message
// (falha_web_service.h), never an exception. The PKCS#12 of a certificate is
// opened once and kept, in memory only.
class WebServicesSefaz : public WebServicesNFe {
  public:
    explicit WebServicesSefaz(ConfiguracaoWebServicesSefaz configuracao,
                              std::shared_ptr<INFeUtilComponente> assinador = nullptr);

    RespostaWebService StatusServico(std::string_view ws, std::string_view uf, int ambiente,
                                     const CertificadoA1& certificado,
                                     std::string_view versao) override;
    RespostaWebService ConsultaDocumento(std::string_view ws, int ambiente,
                                         const CertificadoA1& certificado, std::string_view versao,
                                         std::string_view chave) override;
    RespostaWebService Inutilizacao(std::string_view ws, const DadosInutilizacao& dados,
                                    const CertificadoA1& certificado,
                                    std::string_view versao) override;
    // `versaoEvento` is the event's ("1.00"); the service called is that of
    // the layout set with SetVersaoLeiauteEventos.
    RespostaWebService EventoCancelamento(std::string_view ws, const DadosEvento& dados,
                                          const CertificadoA1& certificado,
                                          std::string_view versaoEvento) override;
    // A batch of one (indSinc 1) around the signed document; on 100 or 150
    // the answer text is the nfeProc.
    RespostaWebService EnvioDocumento(std::string_view ws, std::string_view xml,
                                      const CertificadoA1& certificado,
                                      std::string_view versao) override;
    RespostaWebService EnvioLote(std::string_view ws, int ambiente,
                                 const CertificadoA1& certificado, std::string_view versao,
                                 std::string_view lote) override;

    // The layout whose services carry the cancellation event (its version is
    // always 1.00): "3.10" by default.
    void SetVersaoLeiauteEventos(std::string versao) { versaoEventos_ = std::move(versao); }

  private:
    struct Pedido {
        ServicoSefaz servico;
        std::string versao;       // layout of the service
        std::string autorizador;  // ws
        int ambiente = 1;
        std::string cUF;          // for nfeCabecMsg
        std::string versaoDados;  // for nfeCabecMsg
        std::string dados;        // the message
        bool repetir = false;     // queries and status only
    };
    std::variant<RespostaSefaz, FalhaWebService> Chamar(const Pedido& pedido,
                                                        const CertificadoA1& certificado);
    // Signs the element `elemento` of `xml` with the certificate.
    std::variant<std::string, FalhaWebService> Assinar(const std::string& xml,
                                                       std::string_view elemento,
                                                       const CertificadoA1& certificado);

    ConfiguracaoWebServicesSefaz configuracao_;
    std::shared_ptr<INFeUtilComponente> assinador_;
    std::string versaoEventos_ = "3.10";
};

}  // namespace zel
