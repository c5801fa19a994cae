#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "emission/componente/certificado_a1.h"
#include "emission/componente/codigo_componente.h"

namespace zel {

// Answer of the sign operation. kAssinadoComSucesso means success.
struct ResultadoAssinaturaXml {
    CodigoComponente codigo{};
    std::string mensagem;  // the code's fixed message
    std::string detalhe;   // on failure: the operation and its library's reason
    std::string xml;       // final bytes: nothing may reformat them afterwards
};

// Answer of the sign-with-QR-code operation. kAssinadoComSucesso means success.
struct ResultadoAssinaturaQrCode {
    CodigoComponente codigo{};
    std::string mensagem;
    std::string detalhe;
    std::string qrCode;       // the QR-code text (not used by the re-sign road)
    std::string digestValue;  // the signature's DigestValue (not used either)
    std::string xml;
};

// Answer of the access-key operation. kChaveGerada means success.
struct ResultadoChaveAcesso {
    std::string mensagem;
    std::string detalhe;
    std::string codigoNumerico;     // 8 digits
    std::string digitoVerificador;  // 1 digit
    std::string chave;              // 44 digits
    CodigoComponente codigo{};
};

// The NF-e utility component: signs NF-e/NFC-e XML (with the QR code of the
// NFC-e when asked) and composes access keys. Operations never throw for bad
// input: every failure is a code of the component with its fixed Portuguese
// message, plus a detail naming what failed. An instance may be shared
// between threads.
class INFeUtilComponente {
  public:
    virtual ~INFeUtilComponente() = default;

    [[nodiscard]] virtual ResultadoAssinaturaXml AssinarXML(std::string_view xml,
                                                            std::string_view elemento,
                                                            const CertificadoA1& certificado) = 0;

    // `idCsc` as six digits ("000001"); `flag` is accepted for the caller's
    // sake and has no effect.
    [[nodiscard]] virtual ResultadoAssinaturaQrCode AssinarXMLQRCode(
        std::string_view xml, const CertificadoA1& certificado, std::string_view idCsc,
        std::string_view csc, std::string_view versaoQrCode, std::string_view url,
        std::string_view flag) = 0;

    // The same with the state's consultation-by-key address (`urlChave`),
    // which the QR codes of layout 4.00 (versions "200" and "300") write
    // beside the QR code; "300" needs no CSC pair. Components that predate
    // layout 4.00 answer kFalhaAssinatura.
    [[nodiscard]] virtual ResultadoAssinaturaQrCode AssinarXMLQRCodeUrlChave(
        std::string_view xml, const CertificadoA1& certificado, std::string_view idCsc,
        std::string_view csc, std::string_view versaoQrCode, std::string_view url,
        std::string_view urlChave);

    [[nodiscard]] virtual ResultadoChaveAcesso GerarChaveAcesso(
        std::string_view uf, std::string_view ano, std::string_view mes, std::string_view cnpj,
        std::string_view modelo, std::string_view serie, std::string_view numero,
        std::string_view tipoEmissao, std::string_view frase) = 0;
};

// A new component. Each instance keeps the certificates it opened. The first
// call loads the OpenSSL providers for the process.
[[nodiscard]] std::shared_ptr<INFeUtilComponente> CriarNFeUtilComponente();

// Empty when every OpenSSL provider the component needs is loaded; otherwise
// one sentence for the user saying what is missing and what it costs (old A1
// files encrypted with RC2-40/3DES need the legacy provider).
[[nodiscard]] std::string AvisoProvedoresComponente();

// The largest XML the sign operations read, in bytes: far above the
// authority's 500 KB message limit, and a bound on memory and time.
inline constexpr std::size_t kMaiorXmlComponente = 4 * 1024 * 1024;

}  // namespace zel
