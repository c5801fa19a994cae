// The readers of certificates that come from outside: a DER certificate's
// CNPJ (subject alternative name, then common name), the common-name form
// alone, and the suite's stored text form with the PKCS#12 it carries. No
// input throws anything but the component's own failure or breaks memory;
// a CNPJ read is always 14 digits.
#include <openssl/x509.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "achado.h"
#include "emission/componente/certificado.h"
#include "emission/componente/certificado_texto.h"
#include "emission/componente/cnpj_certificado.h"
#include "emission/componente/codigos.h"

namespace {

bool CatorzeDigitos(const std::string& cnpj) {
    if (cnpj.size() != 14) return false;
    for (char c : cnpj)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);

    const unsigned char* p = dados;
    std::unique_ptr<X509, decltype(&X509_free)> x509(
        d2i_X509(nullptr, &p, static_cast<long>(tamanho)), &X509_free);
    if (x509) {
        const std::string cnpj = zel::CnpjDoCertificadoX509(x509.get());
        ZEL_ACHADO_SE(!cnpj.empty() && !CatorzeDigitos(cnpj), "CNPJ do certificado: %s",
                      cnpj.c_str());
        const std::string alternativo = zel::CnpjDoNomeAlternativo(x509.get());
        ZEL_ACHADO_SE(!alternativo.empty() && alternativo != cnpj,
                      "o nome alternativo não veio primeiro");
    }

    const std::string doNome = zel::CnpjDoNomeComum(texto);
    ZEL_ACHADO_SE(!doNome.empty() && !CatorzeDigitos(doNome), "CNPJ do nome comum: %s",
                  doNome.c_str());

    if (const auto a1 = zel::LerCertificadoTexto(texto)) {
        try {
            const auto aberto = zel::componente::AbrirCertificado(*a1);
            ZEL_ACHADO_SE(!aberto || !aberto->x509, "certificado aberto sem X.509");
            (void)zel::CnpjDoCertificadoX509(aberto->x509.get());
        } catch (const zel::componente::FalhaComponente&) {
        }
    }
    return 0;
}
