#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of the service-status query: message and XML both hold the answer.
class IRetornoEmissaoFiscalConsStatServ : public virtual IRetornoEmissaoFiscal {};

class TRetornoEmissaoFiscalConsStatServ final
    : public Entity<TRetornoEmissaoFiscalConsStatServ, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalConsStatServ {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalConsStatServ";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalConsStatServ>&) {}

    TRetornoEmissaoFiscalConsStatServ() = default;
    TRetornoEmissaoFiscalConsStatServ(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                      int codigo, const std::string& resposta) {
        FProvedor = std::move(provedor);
        FCodigo = codigo;
        FMensagem = resposta;
        FXML = resposta;
        Classificar();
    }
};

}  // namespace zel
