#include "emission/servicos/registro_servicos.h"

#include "branch/registrar_filial.h"
#include "emission/retorno/registro_retorno.h"
#include "emission/servicos/servicos_emissao_digital_componente.h"
#include "emission/servicos/servicos_nfce_componente.h"

namespace zel {

void RegistrarEntidadesServicos() {
    static const bool feito = [] {
        RegistrarEntidadesFilial();
        RegistrarEntidadesRetorno();
        TFactory::RegisterEntity<TServicosEmissaoDigitalComponente>();
        TFactory::RegisterEntity<TServicosNFCeComponente>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
