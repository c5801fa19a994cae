#pragma once

#include <optional>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

class IFilialCert;
class IFilialNFCe;

// The certificate checks made once before a run, for the branch whose
// documents are re-signed. Each answers nullopt when the run may go on,
// else the warning the operator reads.
class TVerificacaoCertificado {
  public:
    TVerificacaoCertificado() = delete;

    // The stored validity date of the branch's certificate (none counts as
    // a certificate without information).
    static std::optional<std::string> CertificadoValido(int filialId);
    // Opens the PKCS#12 that will sign (file and password) and checks its
    // validity period against `agora` and its CNPJ root (the first eight
    // digits) against the branch's: a certificate that names no CNPJ (see
    // CnpjDoCertificadoX509) or a branch without a 14-digit CNPJ is refused.
    // The password never appears in a message.
    static std::optional<std::string> AbrirCertificado(const IFilialCert& certificado,
                                                       const std::string& cnpjFilial,
                                                       TDateTime agora);
    // The CSC of the branch's configured environment, when documents carry
    // the QR code: the authority numbers CSC identifiers from 1, so a missing
    // (NULL or 0) identifier or an empty CSC is a configuration error that
    // would fail every document. The message names the branch and the
    // environment; the CSC itself never appears.
    static std::optional<std::string> ProblemaCsc(const IFilialNFCe& filialNFCe, TDateTime agora);
    // All of the above, for a branch, at the process clock's "now".
    static std::optional<std::string> Verificar(int filialId);
};

// The CNPJ a certificate's common name names: the 14 digits after the last
// ":" (ICP-Brasil e-CNPJ form), punctuation allowed; empty when it names none.
std::string CnpjDoCertificado(const std::string& nomeComum);

}  // namespace zel
