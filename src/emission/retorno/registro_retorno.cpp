#include "emission/retorno/registro_retorno.h"

#include "emission/retorno/provedor_retorno_assinatura_xml_componente.h"
#include "emission/retorno/provedor_retorno_canc_nfce_componente.h"
#include "emission/retorno/provedor_retorno_envio_nfce_componente.h"
#include "emission/retorno/provedor_retorno_envio_nfce_sefaz.h"
#include "emission/retorno/provedor_retorno_geracao_chave_acesso_componente.h"
#include "emission/retorno/provedor_retorno_inut_nfce_componente.h"
#include "emission/retorno/retorno_emissao_fiscal_provider_componente_service.h"

namespace zel {

void RegistrarEntidadesRetorno() {
    static const bool feito = [] {
        TFactory::RegisterEntity<TProvedorRetornoEnvioNFCeSEFAZ>();
        TFactory::RegisterEntity<TProvedorRetornoEnvioNFCeComponente>();
        TFactory::RegisterEntity<TProvedorRetornoCancNFCeComponente>();
        TFactory::RegisterEntity<TProvedorRetornoInutNFCeComponente>();
        TFactory::RegisterEntity<TProvedorRetornoAssinaturaXMLComponente>();
        TFactory::RegisterEntity<TProvedorRetornoGeracaoChaveAcessoComponente>();
        TFactory::RegisterEntity<TRetornoEmissaoFiscalProviderComponenteService>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
