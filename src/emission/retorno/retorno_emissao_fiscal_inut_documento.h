#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of a number disablement: besides the base fields, the two XML texts
// of the component's answer (what was sent, what came back), in that order.
class IRetornoEmissaoFiscalInutDocumento : public virtual IRetornoEmissaoFiscal {
  public:
    virtual std::string XMLRetorno() const = 0;
    virtual std::string XMLEnviado() const = 0;
};

class TRetornoEmissaoFiscalInutDocumento final
    : public Entity<TRetornoEmissaoFiscalInutDocumento, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalInutDocumento {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalInutDocumento";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalInutDocumento>& p) {
        p.Add("XMLEnviado", &TRetornoEmissaoFiscalInutDocumento::FXMLEnviado);
        p.Add("XMLRetorno", &TRetornoEmissaoFiscalInutDocumento::FXMLRetorno);
    }

    struct Dados {
        int codigo = 0;
        std::string mensagem;
        std::string xml;
        std::string xmlEnviado;
        std::string xmlRetorno;
    };

    TRetornoEmissaoFiscalInutDocumento() = default;
    TRetornoEmissaoFiscalInutDocumento(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                       Dados dados)
        : FXMLEnviado(std::move(dados.xmlEnviado)), FXMLRetorno(std::move(dados.xmlRetorno)) {
        FProvedor = std::move(provedor);
        FCodigo = dados.codigo;
        FMensagem = std::move(dados.mensagem);
        FXML = std::move(dados.xml);
        Classificar();
    }

    std::string XMLRetorno() const override { return FXMLRetorno; }
    std::string XMLEnviado() const override { return FXMLEnviado; }

  protected:
    std::optional<FamiliaRespostaForcada> FamiliaForcavel() const override {
        return FamiliaRespostaForcada::Inutilizacao;
    }

  private:
    std::string FXMLEnviado;
    std::string FXMLRetorno;
};

}  // namespace zel
