#pragma once

#include <filesystem>
#include <string>

#include "emission/componente/certificado_a1.h"
#include "support/pasta_temporaria.h"

namespace zel::teste {

// A test PKI made with the openssl command at test time, once per process
// (no key is ever committed): a CA that signs the stand-in authority's
// server certificate (for 127.0.0.1) and the branch's client certificate,
// plus the cases that must fail: a client certificate from another CA, an
// expired one from the right CA, and a server certificate from another CA.
class PkiDeTeste {
  public:
    static const PkiDeTeste& Obter();

    std::filesystem::path pasta;
    std::filesystem::path caPem;                       // the authorities' bundle
    std::filesystem::path servidorPem, servidorChave;  // signed by the CA
    std::filesystem::path servidorOutraCaPem, servidorOutraCaChave;
    std::filesystem::path clientePfx;         // signed by the CA
    std::filesystem::path clienteOutraCaPfx;  // signed by another CA
    std::filesystem::path clienteVencidoPfx;  // signed by the CA, expired
    std::string senha = "senha-teste|ws";

    CertificadoA1 A1(const std::filesystem::path& pfx) const;
    // The suite's text form of a PKCS#12: "CERTIFICADO|" + Base64 + "|" + password.
    std::string Texto(const std::filesystem::path& pfx) const;

  private:
    PkiDeTeste();
    PastaTemporaria temp_;
};

}  // namespace zel::teste
