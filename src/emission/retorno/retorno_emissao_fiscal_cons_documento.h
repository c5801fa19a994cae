#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of a document query: XML is the authority's answer, read for the
// authorisation protocol (or the cancellation's, when there is one).
class IRetornoEmissaoFiscalConsDocumento : public virtual IRetornoEmissaoFiscal {
  public:
    virtual std::string Chave() const = 0;
    virtual std::string DataHoraRecebimento() const = 0;
    virtual std::string Protocolo() const = 0;
    virtual std::string DigestValue() const = 0;
};

class TRetornoEmissaoFiscalConsDocumento final
    : public Entity<TRetornoEmissaoFiscalConsDocumento, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalConsDocumento {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalConsDocumento";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalConsDocumento>& p) {
        p.Add("Chave", &TRetornoEmissaoFiscalConsDocumento::FChave);
        p.Add("Protocolo", &TRetornoEmissaoFiscalConsDocumento::FProtocolo);
        p.Add("DataHoraRecebimento", &TRetornoEmissaoFiscalConsDocumento::FDataHoraRecebimento);
        p.Add("DigestValue", &TRetornoEmissaoFiscalConsDocumento::FDigestValue);
    }

    TRetornoEmissaoFiscalConsDocumento() = default;
    // Reads protocol, receipt time and digest from `xmlResposta` (when not empty).
    TRetornoEmissaoFiscalConsDocumento(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                       int codigo, std::string mensagem, std::string xmlResposta,
                                       std::string chave);

    std::string Chave() const override { return FChave; }
    std::string DataHoraRecebimento() const override { return FDataHoraRecebimento; }
    std::string Protocolo() const override { return FProtocolo; }
    std::string DigestValue() const override { return FDigestValue; }

  protected:
    std::optional<FamiliaRespostaForcada> FamiliaForcavel() const override {
        return FamiliaRespostaForcada::Consulta;
    }

  private:
    void LerResposta();

    std::string FChave;
    std::string FProtocolo;
    std::string FDataHoraRecebimento;
    std::string FDigestValue;
};

}  // namespace zel
