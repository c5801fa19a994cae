#include "branch/config_emissao_digital_componente.h"

#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"

namespace zel {

std::string TConfigEmissaoDigitalComponente::CertificadoTexto() const {
    if (!FCertificado) throw Exception("Certificado digital da filial não informado.");
    const std::string senha = FCertificado->GetCertPw();
    return "CERTIFICADO|" + FCertificado->GetCertBase64() + "|" +
           (senha.empty() ? std::string()
                          : Embaralhar("D", senha, TConfigSistemaZEL::ChaveEmbaralhar()));
}

}  // namespace zel
