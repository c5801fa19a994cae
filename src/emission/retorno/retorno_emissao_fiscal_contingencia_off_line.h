#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of preparing a document for off-line contingency: the input XML and
// the signed one (empty when signing failed), with the signed one's digest.
class IRetornoEmissaoFiscalContingenciaOffLine : public virtual IRetornoEmissaoFiscal {
  public:
    virtual std::string XMLEntrada() const = 0;
    virtual std::string XMLAssinado() const = 0;
    virtual std::string DigestValue() const = 0;
};

class TRetornoEmissaoFiscalContingenciaOffLine final
    : public Entity<TRetornoEmissaoFiscalContingenciaOffLine, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalContingenciaOffLine {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalContingenciaOffLine";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalContingenciaOffLine>& p) {
        p.Add("XMLEntrada", &TRetornoEmissaoFiscalContingenciaOffLine::FXMLEntrada);
        p.Add("XMLAssinado", &TRetornoEmissaoFiscalContingenciaOffLine::FXMLAssinado);
        p.Add("DigestValue", &TRetornoEmissaoFiscalContingenciaOffLine::FDigestValue);
    }

    struct Dados {
        int codigo = 0;
        std::string mensagem;
        std::string xml;
        std::string xmlEntrada;
        std::string xmlAssinado;
    };

    TRetornoEmissaoFiscalContingenciaOffLine() = default;
    TRetornoEmissaoFiscalContingenciaOffLine(
        std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor, Dados dados);

    std::string XMLEntrada() const override { return FXMLEntrada; }
    std::string XMLAssinado() const override { return FXMLAssinado; }
    std::string DigestValue() const override { return FDigestValue; }

  private:
    std::string FXMLEntrada;
    std::string FXMLAssinado;
    std::string FDigestValue;
};

}  // namespace zel
