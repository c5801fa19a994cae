#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zel::nfceutil {

// Outcome of one check of a signed document.
struct Verificacao {
    bool ok = false;
    std::string detalhe;  // Portuguese, one line
};

// Checks the XML-DSig of the `infNFe` with xmlsec (an implementation
// independent of our signer), on the layout's shape only: root NFe with
// exactly one infNFe of the NF-e namespace, one enveloped Signature beside
// it whose one Reference names that infNFe's Id, the layout's algorithms, no
// DOCTYPE. `confiavel`: the text of a PEM file of trusted certificates
// (read by the caller, capped); without it the
// chain is checked against the system's store unless `semCadeia` skips it.
Verificacao VerificarAssinaturaXml(std::string_view xml,
                                   const std::optional<std::string>& confiavel, bool semCadeia);

// Recomputes the document's qrCode from the same signed infNFe and checks
// that the document's text is exactly it: versions 1.00 and 2.00 with the
// DigestValue and the CSC (an empty CSC fails them); version 3.00 off line
// checks its signature with the certificate inside the document.
Verificacao VerificarQrCode(std::string_view xml, std::string_view csc);

// Validates the document against nfe_v3.10.xsd or nfe_v4.00.xsd of
// `pastaEsquemas`, as the infNFe's versao says.
Verificacao ValidarEsquemaNFe(std::string_view xml, const std::filesystem::path& pastaEsquemas);

}  // namespace zel::nfceutil
