#pragma once

#include <string>

namespace zel {

// What the NFC-e services read from the branch's emission configuration on
// every call. The start-up's configuration object is seen through it, and
// tests give their own.
class ConfiguracaoServicosNFCe {
  public:
    virtual ~ConfiguracaoServicosNFCe() = default;
    virtual std::string WebService() const = 0;
    virtual std::string CodigoUF() const = 0;  // IBGE code, decimal text
    virtual std::string CNPJ() const = 0;      // digits only
    virtual std::string FraseSeguranca() const = 0;
    virtual bool Homologacao() const = 0;
    // "CERTIFICADO|" + Base64 PKCS#12 + "|" + password, built on each call so
    // the deciphered password is never kept. Throws when the branch has no
    // certificate.
    virtual std::string CertificadoTexto() const = 0;
};

}  // namespace zel
