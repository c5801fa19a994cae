#include "emission/componente/certificado.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <mutex>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"

namespace zel::componente {

namespace {

constexpr std::string_view kPrefixo = "CERTIFICADO|";

// Older A1 certificates are encrypted with RC2-40/3DES, which OpenSSL 3 only
// offers through its legacy provider; loading it also requires naming the
// default provider again. Done once per process.
void CarregarProvedores() {
    static std::once_flag feito;
    std::call_once(feito, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

struct LiberaP12 {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct LiberaPilha {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};

std::string DerBase64(X509* x) {
    unsigned char* der = nullptr;
    const int n = i2d_X509(x, &der);
    if (n <= 0) throw FalhaComponente(kPkcs12Ilegivel);
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return Base64(bytes);
}

}  // namespace

std::shared_ptr<const Certificado> AbrirCertificado(std::string_view texto) {
    // The password may itself hold "|": only the first two separators count.
    if (!texto.starts_with(kPrefixo)) throw FalhaComponente(kCertificadoMalFormado);
    const std::string_view resto = texto.substr(kPrefixo.size());
    const auto barra = resto.find('|');
    if (barra == std::string_view::npos) throw FalhaComponente(kCertificadoMalFormado);
    const auto der = DeBase64(resto.substr(0, barra));
    if (!der) throw FalhaComponente(kCertificadoMalFormado);
    const std::string senha(resto.substr(barra + 1));

    CarregarProvedores();
    ERR_clear_error();
    const auto* p = reinterpret_cast<const unsigned char*>(der->data());
    std::unique_ptr<PKCS12, LiberaP12> p12(d2i_PKCS12(nullptr, &p, static_cast<long>(der->size())));
    if (!p12) throw FalhaComponente(kPkcs12Ilegivel);
    if (PKCS12_mac_present(p12.get()) &&
        PKCS12_verify_mac(p12.get(), senha.c_str(), static_cast<int>(senha.size())) != 1)
        throw FalhaComponente(kSenhaIncorreta);

    EVP_PKEY* chave = nullptr;
    X509* x509 = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const int ok = PKCS12_parse(p12.get(), senha.c_str(), &chave, &x509, &ca);
    auto resultado = std::make_shared<Certificado>();
    resultado->chave.reset(chave);
    resultado->x509.reset(x509);
    std::unique_ptr<STACK_OF(X509), LiberaPilha> cadeia(ca);
    ERR_clear_error();
    if (ok != 1) throw FalhaComponente(kPkcs12Ilegivel);
    if (!resultado->chave || !resultado->x509 ||
        EVP_PKEY_get_base_id(resultado->chave.get()) != EVP_PKEY_RSA ||
        X509_check_private_key(resultado->x509.get(), resultado->chave.get()) != 1) {
        ERR_clear_error();
        throw FalhaComponente(kCertificadoSemChave);
    }
    resultado->derBase64 = DerBase64(resultado->x509.get());
    return resultado;
}

std::shared_ptr<const Certificado> CacheCertificados::Obter(std::string_view texto) {
    const std::string chave = Sha256(texto);
    {
        const std::lock_guard trava(mutex_);
        for (auto it = entradas_.begin(); it != entradas_.end(); ++it) {
            if (it->chave == chave) {
                entradas_.splice(entradas_.begin(), entradas_, it);
                return entradas_.front().certificado;
            }
        }
    }
    // Opened outside the lock: a slow PKCS#12 must not hold up other signers.
    auto certificado = AbrirCertificado(texto);
    const std::lock_guard trava(mutex_);
    entradas_.push_front({chave, certificado});
    while (entradas_.size() > capacidade_) entradas_.pop_back();
    return certificado;
}

}  // namespace zel::componente
