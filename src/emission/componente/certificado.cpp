#include "emission/componente/certificado.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>

#include <climits>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/motivo_openssl.h"
#include "emission/componente/provedores.h"

namespace zel::componente {

namespace {

struct LiberaP12 {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct LiberaPilha {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};

// `semMotivo` stands in when OpenSSL queued no reason of its own.
[[noreturn]] void Falha(Codigo codigo, const std::string& operacao,
                        const char* semMotivo = nullptr) {
    std::string motivo = MotivoOpenSsl();
    if (motivo.empty() && semMotivo != nullptr) motivo = semMotivo;
    throw FalhaComponente(codigo, motivo.empty() ? operacao : operacao + ": " + motivo);
}

std::string DerBase64(X509* x) {
    unsigned char* der = nullptr;
    const int n = i2d_X509(x, &der);
    if (n <= 0) Falha(kPkcs12Ilegivel, "conversão do certificado para DER");
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return Base64(bytes);
}

}  // namespace

std::shared_ptr<const Certificado> AbrirCertificado(const CertificadoA1& a1) {
    const Provedores& provedores = Provedores::Obter();
    ERR_clear_error();
    if (a1.pkcs12.size() > static_cast<std::size_t>(LONG_MAX) ||
        a1.senha.size() > static_cast<std::size_t>(INT_MAX))
        throw FalhaComponente(kPkcs12Ilegivel, "certificado ou senha grande demais");
    const auto* p = reinterpret_cast<const unsigned char*>(a1.pkcs12.data());
    std::unique_ptr<PKCS12, LiberaP12> p12(
        d2i_PKCS12(nullptr, &p, static_cast<long>(a1.pkcs12.size())));
    if (!p12) Falha(kPkcs12Ilegivel, "leitura do PKCS#12");
    const int tamanhoSenha = static_cast<int>(a1.senha.size());
    if (PKCS12_mac_present(p12.get()) &&
        PKCS12_verify_mac(p12.get(), a1.senha.c_str(), tamanhoSenha) != 1)
        Falha(kSenhaIncorreta, "verificação da senha (MAC do PKCS#12)",
              "o MAC não confere com esta senha");

    EVP_PKEY* chave = nullptr;
    X509* x509 = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const int ok = PKCS12_parse(p12.get(), a1.senha.c_str(), &chave, &x509, &ca);
    auto resultado = std::make_shared<Certificado>();
    resultado->chave.reset(chave);
    resultado->x509.reset(x509);
    std::unique_ptr<STACK_OF(X509), LiberaPilha> cadeia(ca);
    if (ok != 1) {
        std::string operacao = "abertura do PKCS#12";
        if (!provedores.Legado())
            operacao +=
                " (sem o provedor legacy do OpenSSL, que os certificados antigos "
                "RC2-40/3DES exigem: " +
                provedores.MotivoSemLegado() + ")";
        Falha(kPkcs12Ilegivel, operacao);
    }
    if (!resultado->chave || !resultado->x509)
        throw FalhaComponente(kCertificadoSemChave, "o PKCS#12 não traz chave e certificado");
    if (EVP_PKEY_get_base_id(resultado->chave.get()) != EVP_PKEY_RSA) {
        const char* tipo = EVP_PKEY_get0_type_name(resultado->chave.get());
        throw FalhaComponente(kCertificadoSemChave, std::string("chave do tipo ") +
                                                        (tipo != nullptr ? tipo : "desconhecido") +
                                                        ", não RSA");
    }
    if (X509_check_private_key(resultado->x509.get(), resultado->chave.get()) != 1)
        Falha(kCertificadoSemChave, "a chave não corresponde ao certificado");
    resultado->derBase64 = DerBase64(resultado->x509.get());
    ERR_clear_error();
    return resultado;
}

std::shared_ptr<const Certificado> CacheCertificados::Obter(const CertificadoA1& a1) {
    // The length keeps (bytes, password) pairs apart that would join alike.
    std::string material = std::to_string(a1.pkcs12.size()) + ":";
    material += a1.pkcs12;
    material += a1.senha;
    const std::string chave = Sha256(material);
    OPENSSL_cleanse(material.data(), material.size());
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
    auto certificado = AbrirCertificado(a1);
    const std::lock_guard trava(mutex_);
    ++aberturas_;
    entradas_.push_front({chave, certificado});
    while (entradas_.size() > capacidade_) entradas_.pop_back();
    return certificado;
}

std::size_t CacheCertificados::Aberturas() {
    const std::lock_guard trava(mutex_);
    return aberturas_;
}

CacheCertificados& CacheDoProcesso() {
    static CacheCertificados cache;
    return cache;
}

}  // namespace zel::componente
