#include "registers/registrar_registers.h"

#include "registers/cfop.h"
#include "registers/cidade_ibge.h"
#include "registers/distrito_ibge.h"
#include "registers/nfe_util_uf_ws.h"
#include "registers/operacao_fiscal.h"
#include "registers/operacao_fiscal_det.h"
#include "registers/serie.h"

namespace zel {

void RegistrarEntidadesRegisters() {
    static const bool feito = [] {
        TFactory::RegisterEntity<TCFOP>();
        TFactory::RegisterEntity<TCidadeIBGE>();
        TFactory::RegisterEntity<TDistritoIBGE>();
        TFactory::RegisterEntity<TNFeUtilUFWS>();
        TFactory::RegisterEntity<TOperacaoFiscal>();
        TFactory::RegisterEntity<TOperacaoFiscalDet>();
        TFactory::RegisterEntity<TSerie>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
