#include "emission/componente/certificado_texto.h"

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"

namespace zel {

namespace {

constexpr std::string_view kPrefixo = "CERTIFICADO|";

template <typename Resultado>
Resultado Malformado() {
    Resultado r;
    r.codigo = kCertificadoMalFormado;
    r.mensagem = componente::MensagemDoCodigo(r.codigo);
    r.detalhe = "o texto do certificado não segue \"CERTIFICADO|Base64|senha\"";
    return r;
}

}  // namespace

std::optional<CertificadoA1> LerCertificadoTexto(std::string_view texto) {
    if (!texto.starts_with(kPrefixo)) return std::nullopt;
    const std::string_view resto = texto.substr(kPrefixo.size());
    const auto barra = resto.find('|');
    if (barra == std::string_view::npos) return std::nullopt;
    auto der = componente::DeBase64(resto.substr(0, barra));
    if (!der) return std::nullopt;
    return CertificadoA1{std::move(*der), std::string(resto.substr(barra + 1))};
}

ResultadoAssinaturaXml AssinarXMLComCertificadoTexto(INFeUtilComponente& componente,
                                                     std::string_view xml,
                                                     std::string_view elemento,
                                                     std::string_view certificado) {
    const auto a1 = LerCertificadoTexto(certificado);
    if (!a1) return Malformado<ResultadoAssinaturaXml>();
    return componente.AssinarXML(xml, elemento, *a1);
}

ResultadoAssinaturaQrCode AssinarXMLQRCodeComCertificadoTexto(
    INFeUtilComponente& componente, std::string_view xml, std::string_view certificado,
    std::string_view idCsc, std::string_view csc, std::string_view versaoQrCode,
    std::string_view url, std::string_view flag) {
    const auto a1 = LerCertificadoTexto(certificado);
    if (!a1) return Malformado<ResultadoAssinaturaQrCode>();
    return componente.AssinarXMLQRCode(xml, *a1, idCsc, csc, versaoQrCode, url, flag);
}

ResultadoAssinaturaQrCode AssinarXMLQRCodeUrlChaveComCertificadoTexto(
    INFeUtilComponente& componente, std::string_view xml, std::string_view certificado,
    std::string_view idCsc, std::string_view csc, std::string_view versaoQrCode,
    std::string_view url, std::string_view urlChave) {
    const auto a1 = LerCertificadoTexto(certificado);
    if (!a1) return Malformado<ResultadoAssinaturaQrCode>();
    return componente.AssinarXMLQRCodeUrlChave(xml, *a1, idCsc, csc, versaoQrCode, url, urlChave);
}

}  // namespace zel
