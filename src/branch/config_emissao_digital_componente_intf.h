#pragma once

#include <memory>
#include <string>

#include "branch/config_emissao_digital_nfce_intf.h"
#include "branch/filial_cert_intf.h"
#include "framework/entity/interfaces.h"

namespace zel {

class IConfigEmissaoDigitalComponente : public virtual IBaseIntf {
  public:
    virtual std::string GetWebService() const = 0;
    virtual std::string GetCodigoUF() const = 0;
    virtual std::string GetCNPJ() const = 0;
    virtual std::string GetFraseSeguranca() const = 0;
    virtual std::shared_ptr<IConfigEmissaoDigitalNFCe> GetConfigNFCe() const = 0;
    virtual std::shared_ptr<IFilialCert> GetCertificado() const = 0;
    virtual void SetWebService(std::string value) = 0;
    virtual void SetCodigoUF(std::string value) = 0;
    virtual void SetCNPJ(std::string value) = 0;
    virtual void SetFraseSeguranca(std::string value) = 0;
    virtual void SetConfigNFCe(std::shared_ptr<IConfigEmissaoDigitalNFCe> value) = 0;
    virtual void SetCertificado(std::shared_ptr<IFilialCert> value) = 0;
    // "CERTIFICADO|" + CertBase64 + "|" + the deciphered password. The password exists in
    // clear only inside this text: never log it or keep it. Raises when there is no
    // certificate.
    virtual std::string CertificadoTexto() const = 0;
};

}  // namespace zel
