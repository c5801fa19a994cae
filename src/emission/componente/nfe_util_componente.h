#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zel {

// Answer of the sign operation. Codigo 5300 means success.
struct ResultadoAssinaturaXml {
    int codigo = 0;
    std::string mensagem;
    std::string xml;  // final bytes: nothing may reformat them afterwards
};

// Answer of the sign-with-QR-code operation. Codigo 5300 means success.
struct ResultadoAssinaturaQrCode {
    int codigo = 0;
    std::string mensagem;
    std::string qrCode;       // the QR-code text (not used by the re-sign road)
    std::string digestValue;  // the signature's DigestValue (not used either)
    std::string xml;
};

// Answer of the access-key operation. Codigo 5601 means success.
struct ResultadoChaveAcesso {
    std::string mensagem;
    std::string codigoNumerico;     // 8 digits
    std::string digitoVerificador;  // 1 digit
    std::string chave;              // 44 digits
    int codigo = 0;
};

// The NF-e utility component: signs NF-e/NFC-e XML (with the QR code of the
// NFC-e when asked) and composes access keys. Operations never throw for bad
// input: every failure is a code of the component with its Portuguese
// message (see emission/componente/codigos.h). `certificado` is the text
// "CERTIFICADO|" + Base64 PKCS#12 + "|" + password. An instance may be shared
// between threads.
class INFeUtilComponente {
  public:
    virtual ~INFeUtilComponente() = default;

    virtual ResultadoAssinaturaXml AssinarXML(std::string_view xml, std::string_view elemento,
                                              std::string_view certificado) = 0;

    // `idCsc` as six digits ("000001"); `flag` is accepted for the caller's
    // sake and has no effect.
    virtual ResultadoAssinaturaQrCode AssinarXMLQRCode(std::string_view xml,
                                                       std::string_view certificado,
                                                       std::string_view idCsc, std::string_view csc,
                                                       std::string_view versaoQrCode,
                                                       std::string_view url,
                                                       std::string_view flag) = 0;

    virtual ResultadoChaveAcesso GerarChaveAcesso(std::string_view uf, std::string_view ano,
                                                  std::string_view mes, std::string_view cnpj,
                                                  std::string_view modelo, std::string_view serie,
                                                  std::string_view numero,
                                                  std::string_view tipoEmissao,
                                                  std::string_view frase) = 0;
};

// A new component. Each instance keeps the certificates it opened.
std::shared_ptr<INFeUtilComponente> CriarNFeUtilComponente();

}  // namespace zel
