#pragma once

#include <string>

namespace zel {

// An A1 digital certificate as the component receives it: the PKCS#12 file's
// bytes and its password. The suite's one-text form is read by the adapter in
// certificado_texto.h, never inside the component.
struct CertificadoA1 {
    std::string pkcs12;
    std::string senha;
};

}  // namespace zel
