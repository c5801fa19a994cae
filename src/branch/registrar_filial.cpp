#include "branch/registrar_filial.h"

#include "branch/caixa.h"
#include "branch/config_emissao_digital_componente.h"
#include "branch/config_emissao_digital_nfce.h"
#include "branch/empresa.h"
#include "branch/filial.h"
#include "branch/filial_cert.h"
#include "branch/filial_config_nfe.h"
#include "branch/filial_nfce.h"
#include "branch/sat.h"
#include "registers/registrar_registers.h"

namespace zel {

void RegistrarEntidadesFilial() {
    static const bool feito = [] {
        RegistrarEntidadesRegisters();
        TFactory::RegisterEntity<TFilial>();
        TFactory::RegisterEntity<TEmpresa>();
        TFactory::RegisterEntity<TFilialNFCe>();
        TFactory::RegisterEntity<TFilialCert>();
        TFactory::RegisterEntity<TSAT>();
        TFactory::RegisterEntity<TCaixa>();
        TFactory::RegisterEntity<TConfigEmissaoDigitalNFCe>();
        TFactory::RegisterEntity<TConfigEmissaoDigitalComponente>();
        TFactory::RegisterEntity<TFilialConfigNFe>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
