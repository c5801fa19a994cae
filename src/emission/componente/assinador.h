#pragma once

#include <optional>
#include <string_view>

#include "emission/componente/certificado.h"
#include "emission/componente/nfe_util_componente.h"
#include "emission/componente/qrcode.h"

namespace zel::componente {

// The two roads of the sign operations. kRapido reads the generator's plain
// XML with XmlRapido and writes C14N and the final bytes itself; kLibxml2
// takes any XML. For every input kRapido accepts, both give the same code,
// message and bytes; the component tries kRapido and falls back to kLibxml2.
enum class Caminho { kRapido, kLibxml2 };

// Sign `elemento` of `xml`. With kRapido, nullopt means the input is outside
// the fast reader's subset (nothing was decided about it).
std::optional<ResultadoAssinaturaXml> AssinarXmlPor(Caminho caminho, std::string_view xml,
                                                    std::string_view elemento,
                                                    const CertificadoA1& certificado,
                                                    CacheCertificados& cache);

// Sign infNFe and insert the QR code; nullopt as above.
std::optional<ResultadoAssinaturaQrCode> AssinarXmlQrCodePor(Caminho caminho, std::string_view xml,
                                                             const CertificadoA1& certificado,
                                                             const ParametrosQrCode& qr,
                                                             CacheCertificados& cache);

}  // namespace zel::componente
