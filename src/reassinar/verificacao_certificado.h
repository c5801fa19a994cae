#pragma once

#include <optional>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

class IFilialCert;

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
    // digits) against the branch's. The password never appears in a message.
    static std::optional<std::string> AbrirCertificado(const IFilialCert& certificado,
                                                       const std::string& cnpjFilial,
                                                       TDateTime agora);
    // Both, for a branch, at the process clock's "now".
    static std::optional<std::string> Verificar(int filialId);
};

// The CNPJ a certificate names: the 14 digits after the last ":" of its
// common name (ICP-Brasil e-CNPJ form); empty when it names none.
std::string CnpjDoCertificado(const std::string& nomeComum);

}  // namespace zel
