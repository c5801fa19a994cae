#pragma once

#include <memory>
#include <mutex>

#include "emission/componente/nfe_util_componente.h"
#include "emission/servicos/configuracao_servicos_nfce.h"
#include "emission/servicos/servicos_nfce.h"
#include "emission/servicos/web_services_nfe.h"

namespace zel {

// The NFC-e services over our component. One component instance serves the
// object's whole life, so a run opens the PKCS#12 once (the component keeps
// what it opened). The mutex lets one status query run at a time; every
// other operation runs unguarded on the caller's thread.
class TServicosNFCeComponente : public Entity<TServicosNFCeComponente>,
                                public virtual IServicosNFCe {
  public:
    static constexpr std::string_view kClassName = "TServicosNFCeComponente";
    static void DeclareProperties(PropertyTable<TServicosNFCeComponente>&) {}

    // A new component, and web services that answer "not sent".
    TServicosNFCeComponente();
    explicit TServicosNFCeComponente(std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao);
    TServicosNFCeComponente(std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao,
                            std::shared_ptr<INFeUtilComponente> componente,
                            std::shared_ptr<WebServicesNFe> webServices);

    void SetConfiguracao(std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao);

    std::shared_ptr<IRetornoEmissaoFiscalGeracaoChaveAcesso> GerarChaveAcesso(
        const std::string& modelo, const std::string& numero, TDateTime dataEmissao,
        const std::string& serie, int tipoEmissao) override;
    std::shared_ptr<IRetornoEmissaoFiscalComponente> AssinarXML(const std::string& xml) override;
    std::shared_ptr<IRetornoEmissaoFiscalComponente> CriarRetornoAssinatura(
        const std::string& xml, int codigo, const std::string& mensagem) override;
    AssinaturaQRCode AssinarXMLQRCode(const std::string& xml, int idCsc, const std::string& csc,
                                      const std::string& versaoQRCode, const std::string& urlQRCode,
                                      bool flag) override;
    AssinaturaQRCode AssinarXMLQRCodeUrlChave(const std::string& xml, int idCsc,
                                              const std::string& csc,
                                              const std::string& versaoQRCode,
                                              const std::string& urlQRCode,
                                              const std::string& urlChave) override;
    std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> EnviarNFCe(
        const std::string& xml) override;
    std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> EnviarLoteNFCe(
        const std::string& xml) override;
    std::shared_ptr<IRetornoEmissaoFiscalCancDocumento> CancelarNFCe(
        const std::string& xmlEvento) override;
    std::shared_ptr<IRetornoEmissaoFiscalInutDocumento> InutilizarNumeracao(
        const std::string& xmlInutilizacao) override;
    std::shared_ptr<IRetornoEmissaoFiscalConsDocumento> ConsultarNFCe(
        const std::string& xmlConsulta) override;
    std::shared_ptr<IRetornoEmissaoFiscalConsStatServ> ConsultarStatusServico() override;
    std::shared_ptr<IRetornoEmissaoFiscalContingenciaOffLine> PrepararContingenciaOffLine(
        const std::string& xml, int codigo, const std::string& mensagem) override;
    std::optional<ProtocoloEvento> ConsultarProtocolo(int ambiente,
                                                      const std::string& chave) override;

  private:
    const ConfiguracaoServicosNFCe& Config() const;
    // The certificate of the configuration; nullopt when its text is malformed.
    std::optional<CertificadoA1> Certificado() const;

    std::shared_ptr<const ConfiguracaoServicosNFCe> FConfiguracao;
    std::shared_ptr<INFeUtilComponente> FComponente;
    std::shared_ptr<WebServicesNFe> FWebServices;
    std::mutex FStatusServico;
};

}  // namespace zel
