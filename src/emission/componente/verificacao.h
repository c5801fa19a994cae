#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zel::componente {

// Outcome of one check of a signed document.
struct Verificacao {
    bool ok = false;
    std::string detalhe;  // Portuguese, one line
};

// Checks the XML-DSig of the `infNFe` with xmlsec (an implementation
// independent of our signer). `confiavel`: a PEM file of trusted
// certificates; without it the certificate chain is checked against the
// system's store unless `semCadeia` skips the chain check.
Verificacao VerificarAssinaturaXml(std::string_view xml,
                                   const std::optional<std::filesystem::path>& confiavel,
                                   bool semCadeia);

// Recomputes the cHashQRCode of the document's qrCode with the CSC and checks
// that its chNFe and digVal match the document.
Verificacao VerificarQrCode(std::string_view xml, std::string_view csc);

// Validates the document against nfe_v3.10.xsd of `pastaEsquemas`.
Verificacao ValidarEsquemaNFe(std::string_view xml, const std::filesystem::path& pastaEsquemas);

}  // namespace zel::componente
