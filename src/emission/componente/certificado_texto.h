#pragma once

#include <optional>
#include <string_view>

#include "emission/componente/nfe_util_componente.h"

namespace zel {

// The suite stores a certificate as one text: "CERTIFICADO|" + Base64 of the
// PKCS#12 + "|" + password (only the first "|" after the Base64 separates,
// so a password may hold "|"). This is the one place that reads that form;
// the emission services sign through the two functions below.

// The bytes and password of the text, or nullopt when it is malformed.
[[nodiscard]] std::optional<CertificadoA1> LerCertificadoTexto(std::string_view texto);

// AssinarXML and AssinarXMLQRCode with the certificate in its text form; a
// malformed text answers kCertificadoMalFormado.
[[nodiscard]] ResultadoAssinaturaXml AssinarXMLComCertificadoTexto(INFeUtilComponente& componente,
                                                                   std::string_view xml,
                                                                   std::string_view elemento,
                                                                   std::string_view certificado);
[[nodiscard]] ResultadoAssinaturaQrCode AssinarXMLQRCodeComCertificadoTexto(
    INFeUtilComponente& componente, std::string_view xml, std::string_view certificado,
    std::string_view idCsc, std::string_view csc, std::string_view versaoQrCode,
    std::string_view url, std::string_view flag);
// The QR codes of layout 4.00 (versions "200", "300") with urlChave.
[[nodiscard]] ResultadoAssinaturaQrCode AssinarXMLQRCodeUrlChaveComCertificadoTexto(
    INFeUtilComponente& componente, std::string_view xml, std::string_view certificado,
    std::string_view idCsc, std::string_view csc, std::string_view versaoQrCode,
    std::string_view url, std::string_view urlChave);

}  // namespace zel
