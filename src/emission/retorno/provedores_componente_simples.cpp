// The signing and key providers: one success code each, and any other
// component code counts as "not sent".
#include "emission/componente/codigo_componente.h"
#include "emission/retorno/provedor_retorno_assinatura_xml_componente.h"
#include "emission/retorno/provedor_retorno_geracao_chave_acesso_componente.h"
#include "emission/retorno/retorno_emissao_fiscal_provider_helper.h"

namespace zel {
namespace {

using T = TTipoRetornoEmissaoFiscal;

T ClassificarComponente(const IRetornoEmissaoFiscalProvider& provedor, int codigo) {
    const T status = TRetornoEmissaoFiscalProviderHelper::Classificar(provedor, codigo);
    if (status == T::trefNaoClassificado && codigo >= 5001) return T::trefSolicitacaoNaoEncaminhada;
    return status;
}

}  // namespace

const TabelaDeCodigos& TProvedorRetornoAssinaturaXMLComponente::Tabela() const {
    static const TabelaDeCodigos kTabela{{T::trefSucesso, {{CodigoComponente::kAssinadoComSucesso}}}};
    return kTabela;
}

T TProvedorRetornoAssinaturaXMLComponente::Classificar(int codigo) const {
    return ClassificarComponente(*this, codigo);
}

const TabelaDeCodigos& TProvedorRetornoGeracaoChaveAcessoComponente::Tabela() const {
    static const TabelaDeCodigos kTabela{{T::trefSucesso, {{CodigoComponente::kChaveGerada}}}};
    return kTabela;
}

T TProvedorRetornoGeracaoChaveAcessoComponente::Classificar(int codigo) const {
    return ClassificarComponente(*this, codigo);
}

}  // namespace zel
