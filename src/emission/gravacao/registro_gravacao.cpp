/*
 * Registers TNotaFiscalPendente with the factory once per process, however often it is called.
 */
#include "emission/gravacao/registro_gravacao.h"

#include "emission/gravacao/nota_fiscal_pendente.h"

namespace zel {

void RegistrarEntidadesGravacao() {
    static const bool feito = [] {
        TFactory::RegisterEntity<TNotaFiscalPendente>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
