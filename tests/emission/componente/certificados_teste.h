#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace zel::teste {

// Test certificates made with the openssl command at test time, once per
// process: one RSA-2048 key and self-signed certificate, packed as a modern
// PKCS#12 and as a legacy one (RC2-40/3DES), plus the odd cases.
class CertificadosDeTeste {
  public:
    static const CertificadosDeTeste& Obter();

    std::filesystem::path pasta;
    std::filesystem::path certPem;       // the signer's certificate (trusted by the checks)
    std::filesystem::path outroCertPem;  // an unrelated certificate
    std::filesystem::path pfxModerno, pfxLegado, pfxSemChave, pfxEc;
    std::string senha = "s3nha|com barra";

    // "CERTIFICADO|" + Base64 of the file + "|" + password.
    std::string Texto(const std::filesystem::path& pfx, const std::string& senha) const;
    std::string Texto(const std::filesystem::path& pfx) const { return Texto(pfx, senha); }

  private:
    CertificadosDeTeste();
    PastaTemporaria temp_;
};

// Reads a file whole.
std::string LerArquivo(const std::filesystem::path& caminho);
// The fixture: a generator-shaped 10-item NFC-e (CR LF, empty lines).
std::string NfceDezItens();
// Writes `xml` into the certificates' folder and runs xmlsec1 --verify on it.
bool XmlsecVerifica(const std::string& xml, const std::filesystem::path& confiavel);
// Validates `xml` with xmllint against nfe_v3.10.xsd; answers xmllint's output on failure.
std::string XmllintErros(const std::string& xml);
// Replaces the first occurrence of `de` by `para` (the test must find it).
std::string Trocar(std::string texto, const std::string& de, const std::string& para);

}  // namespace zel::teste
