#pragma once

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

namespace zel::componente {

// The OpenSSL providers the component uses, loaded once per process and
// unloaded at its end (a sanitized run reports nothing left behind). Older
// A1 certificates are encrypted with RC2-40/3DES, which OpenSSL 3 offers
// only through its legacy provider; loading it means naming the default
// provider again. SHA-1 is fetched here once: a fetch per signature shows
// at thousands of signatures a second.
class Provedores {
  public:
    static const Provedores& Obter();

    bool Legado() const { return legado_ != nullptr; }
    // Why the legacy provider did not load ("" when it did).
    const std::string& MotivoSemLegado() const { return motivoSemLegado_; }
    const EVP_MD* Sha1() const { return sha1_; }

    Provedores(const Provedores&) = delete;
    Provedores& operator=(const Provedores&) = delete;

  private:
    Provedores();
    ~Provedores();

    OSSL_PROVIDER* legado_ = nullptr;
    OSSL_PROVIDER* padrao_ = nullptr;
    EVP_MD* sha1_ = nullptr;
    std::string motivoSemLegado_;
};

}  // namespace zel::componente
