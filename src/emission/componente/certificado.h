#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

// Parses the certificate text "CERTIFICADO|" + Base64 PKCS#12 + "|" + password
// and opens the PKCS#12 (legacy RC2-40/3DES files too). Throws FalhaComponente
// with the code of what went wrong.
std::shared_ptr<const Certificado> AbrirCertificado(std::string_view texto);

// Opening a PKCS#12 costs far more than a signature, so the opened signers
// are kept, keyed by a SHA-256 of the certificate text (the text itself, with
// its password, is not kept). A few entries at most; the oldest goes first.
class CacheCertificados {
  public:
    explicit CacheCertificados(std::size_t capacidade = 4) : capacidade_(capacidade) {}
    std::shared_ptr<const Certificado> Obter(std::string_view texto);

  private:
    struct Entrada {
        std::string chave;
        std::shared_ptr<const Certificado> certificado;
    };
    std::size_t capacidade_;
    std::mutex mutex_;
    std::list<Entrada> entradas_;  // most recently used first
};

}  // namespace zel::componente
