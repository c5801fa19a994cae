#include "emission/componente/provedores.h"

#include <openssl/err.h>

#include "emission/componente/motivo_openssl.h"

namespace zel::componente {

const Provedores& Provedores::Obter() {
    // Built after OpenSSL registers its own exit handler, so destroyed before it.
    static const Provedores provedores;
    return provedores;
}

Provedores::Provedores() {
    ERR_clear_error();
    legado_ = OSSL_PROVIDER_load(nullptr, "legacy");
    if (legado_ == nullptr) {
        motivoSemLegado_ = MotivoOpenSsl();
        if (motivoSemLegado_.empty()) motivoSemLegado_ = "o OpenSSL não informou o motivo";
    }
    padrao_ = OSSL_PROVIDER_load(nullptr, "default");
    sha1_ = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    ERR_clear_error();
}

Provedores::~Provedores() {
    EVP_MD_free(sha1_);
    if (legado_ != nullptr) OSSL_PROVIDER_unload(legado_);
    if (padrao_ != nullptr) OSSL_PROVIDER_unload(padrao_);
}

}  // namespace zel::componente
