#include "emission/retorno/retorno_emissao_fiscal_contingencia_off_line.h"

#include "emission/retorno/retorno_nfe_helper.h"

namespace zel {

TRetornoEmissaoFiscalContingenciaOffLine::TRetornoEmissaoFiscalContingenciaOffLine(
    std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor, Dados dados)
    : FXMLEntrada(std::move(dados.xmlEntrada)),
      FXMLAssinado(std::move(dados.xmlAssinado)),
      FDigestValue(TRetornoNFeHelper::ExtrairDigestValue(FXMLAssinado)) {
    FProvedor = std::move(provedor);
    FCodigo = dados.codigo;
    FMensagem = std::move(dados.mensagem);
    FXML = std::move(dados.xml);
    Classificar();
}

}  // namespace zel
