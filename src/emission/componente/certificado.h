#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "emission/componente/certificado_a1.h"

namespace zel::componente {

struct LiberaChave {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct LiberaX509 {
    void operator()(X509* p) const { X509_free(p); }
};

// A signer ready to use: the RSA private key, its certificate and the
// certificate's DER in Base64 (the KeyInfo text).
struct Certificado {
    std::unique_ptr<EVP_PKEY, LiberaChave> chave;
    std::unique_ptr<X509, LiberaX509> x509;
    std::string derBase64;
};

// Opens the PKCS#12 (legacy RC2-40/3DES files too, when OpenSSL's legacy
// provider is there). Throws FalhaComponente with the code of what went
// wrong and a detail with OpenSSL's reason.
std::shared_ptr<const Certificado> AbrirCertificado(const CertificadoA1& a1);

// Opening a PKCS#12 costs far more than a signature, so the opened signers
// are kept, keyed by a SHA-256 of the bytes and password (neither is kept).
// A few entries at most; the oldest goes first.
class CacheCertificados {
  public:
    explicit CacheCertificados(std::size_t capacidade = 4) : capacidade_(capacidade) {}
    std::shared_ptr<const Certificado> Obter(const CertificadoA1& a1);
    // How many PKCS#12 files this cache has opened.
    std::size_t Aberturas();

  private:
    struct Entrada {
        std::string chave;
        std::shared_ptr<const Certificado> certificado;
    };
    std::size_t capacidade_;
    std::mutex mutex_;
    std::list<Entrada> entradas_;  // most recently used first
    std::size_t aberturas_ = 0;
};

// The process's signers: the run's certificate check and its signatures
// share one opening of the branch's PKCS#12.
CacheCertificados& CacheDoProcesso();

}  // namespace zel::componente
