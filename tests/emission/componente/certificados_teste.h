#pragma once

#include <filesystem>
#include <string>

#include "emission/componente/certificado_a1.h"
#include "support/pasta_temporaria.h"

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

    // The file's bytes and a password, as the component takes them.
    CertificadoA1 A1(const std::filesystem::path& pfx, const std::string& senha) const;
    CertificadoA1 A1(const std::filesystem::path& pfx) const { return A1(pfx, senha); }
    // The suite's text form: "CERTIFICADO|" + Base64 of the file + "|" + password.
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
// Writes `xml` into the certificates' folder and runs xmlsec1 --verify on it:
// true when xmlsec1 verified it, false when xmlsec1 ran and refused it. A
// tool that is missing or could not run throws, so that no test counts it as
// a refusal.
bool XmlsecVerifica(const std::string& xml, const std::filesystem::path& confiavel);
// Validates `xml` with xmllint against nfe_v3.10.xsd (or nfe_v4.00.xsd of the
// sibling folder nfe-4.00 for `versao` "4.00"); answers xmllint's output on
// failure ("" when valid). Throws when xmllint or the schema is missing.
std::string XmllintErros(const std::string& xml, const std::string& versao = "3.10");
// Replaces the first occurrence of `de` by `para` (the test must find it).
std::string Trocar(std::string texto, const std::string& de, const std::string& para);

}  // namespace zel::teste
