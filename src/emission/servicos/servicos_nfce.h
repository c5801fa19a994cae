#pragma once

#include <memory>
#include <optional>
#include <string>

#include "emission/retorno/retorno_emissao_fiscal_factory.h"
#include "emission/servicos/protocolo_evento.h"
#include "framework/core/datetime.h"
#include "framework/core/errors.h"
#include "framework/entity/entity.h"

namespace zel {

// What the sign-with-QR-code operation hands back.
struct AssinaturaQRCode {
    int codigo = 0;
    std::string mensagem;
    std::string xmlAssinado;
};

// The NFC-e work handed to the component: keys, signatures, sending,
// queries, cancellation, number disablement and the service status. Every
// operation answers an emission result; only AssinarXMLQRCode raises on a
// component code.
class IServicosNFCe : public virtual IBaseIntf {
  public:
    // Model, number and series go to the component as given (not padded).
    virtual std::shared_ptr<IRetornoEmissaoFiscalGeracaoChaveAcesso> GerarChaveAcesso(
        const std::string& modelo, const std::string& numero, TDateTime dataEmissao,
        const std::string& serie, int tipoEmissao) = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalComponente> AssinarXML(const std::string& xml) = 0;
    // Wraps an outcome of signing without calling anything.
    virtual std::shared_ptr<IRetornoEmissaoFiscalComponente> CriarRetornoAssinatura(
        const std::string& xml, int codigo, const std::string& mensagem) = 0;
    // Raises zel::Exception with the component's message for any code but kAssinadoComSucesso.
    virtual AssinaturaQRCode AssinarXMLQRCode(const std::string& xml, int idCsc,
                                              const std::string& csc,
                                              const std::string& versaoQRCode,
                                              const std::string& urlQRCode, bool flag) = 0;
    // The QR codes of layout 4.00 ("200", "300"; "300" needs no CSC) with the
    // state's consultation address written beside them. Raises as above.
    virtual AssinaturaQRCode AssinarXMLQRCodeUrlChave(const std::string&, int, const std::string&,
                                                      const std::string&, const std::string&,
                                                      const std::string&) {
        throw Exception("QR-Code do leiaute 4.00 indisponível nestes serviços de emissão.");
    }
    virtual std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> EnviarNFCe(
        const std::string& xml) = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> EnviarLoteNFCe(
        const std::string& xml) = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalCancDocumento> CancelarNFCe(
        const std::string& xmlEvento) = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalInutDocumento> InutilizarNumeracao(
        const std::string& xmlInutilizacao) = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalConsDocumento> ConsultarNFCe(
        const std::string& xmlConsulta) = 0;
    // One status query at a time per services object.
    virtual std::shared_ptr<IRetornoEmissaoFiscalConsStatServ> ConsultarStatusServico() = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalContingenciaOffLine> PrepararContingenciaOffLine(
        const std::string& xml, int codigo, const std::string& mensagem) = 0;
    // The cancellation event registered for a key; nullopt when there is none.
    virtual std::optional<ProtocoloEvento> ConsultarProtocolo(int ambiente,
                                                              const std::string& chave) = 0;
};

}  // namespace zel
