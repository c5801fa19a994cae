#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of signing: XML is the signed document.
class IRetornoEmissaoFiscalComponente : public virtual IRetornoEmissaoFiscal {};

class TRetornoEmissaoFiscalComponente final
    : public Entity<TRetornoEmissaoFiscalComponente, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalComponente {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalComponente";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalComponente>&) {}

    TRetornoEmissaoFiscalComponente() = default;
    TRetornoEmissaoFiscalComponente(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                    int codigo, std::string mensagem, std::string xml) {
        FProvedor = std::move(provedor);
        FCodigo = codigo;
        FMensagem = std::move(mensagem);
        FXML = std::move(xml);
        Classificar();
    }
};

}  // namespace zel
