#pragma once

#include <cstdint>

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of sending a document (single or in a batch).
class IRetornoEmissaoFiscalEnvioDocumento : public virtual IRetornoEmissaoFiscal {
  public:
    virtual std::string XMLEnviado() const = 0;
    virtual std::string XMLAutorizado() const = 0;
    // Kept for the interface's shape; always 0 here.
    virtual int CodigoAuxiliar() const = 0;
    virtual std::string Chave() const = 0;
    virtual std::string Protocolo() const = 0;
    virtual std::string DataHoraRecebimento() const = 0;
    virtual std::string DigestValue() const = 0;
    virtual int TipoEmissao() const = 0;                  // from the key's 35th character
    virtual std::int64_t TempoProcessamento() const = 0;  // whole seconds
    // The one change a result allows after construction.
    virtual void SetStatus(TTipoRetornoEmissaoFiscal status) = 0;
};

class TRetornoEmissaoFiscalEnvioDocumento final
    : public Entity<TRetornoEmissaoFiscalEnvioDocumento, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalEnvioDocumento {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalEnvioDocumento";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalEnvioDocumento>& p);

    struct Dados {
        int codigo = 0;
        std::string mensagem;
        std::string xml;
        std::string xmlEnviado;
        std::string xmlAutorizado;
        std::string chave;
        std::string protocolo;
        std::string dataHoraRecebimento;
        std::string digestValue;
        std::int64_t tempoProcessamento = 0;
    };

    TRetornoEmissaoFiscalEnvioDocumento() = default;
    // Every send result built with an answer may be forced by the settings.
    TRetornoEmissaoFiscalEnvioDocumento(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                        Dados dados);

    std::string XMLEnviado() const override { return FXMLEnviado; }
    std::string XMLAutorizado() const override { return FXMLAutorizado; }
    int CodigoAuxiliar() const override { return FCodigoAuxiliar; }
    std::string Chave() const override { return FChave; }
    std::string Protocolo() const override { return FProtocolo; }
    std::string DataHoraRecebimento() const override { return FDataHoraRecebimento; }
    std::string DigestValue() const override { return FDigestValue; }
    int TipoEmissao() const override { return FTipoEmissao; }
    std::int64_t TempoProcessamento() const override { return FTempoProcessamento; }
    void SetStatus(TTipoRetornoEmissaoFiscal status) override { FStatus = status; }

  protected:
    std::optional<FamiliaRespostaForcada> FamiliaForcavel() const override;

  private:
    bool FPermiteForcar = false;
    std::string FXMLEnviado;
    std::string FXMLAutorizado;
    int FCodigoAuxiliar = 0;
    std::string FChave;
    std::string FProtocolo;
    std::string FDataHoraRecebimento;
    std::string FDigestValue;
    int FTipoEmissao = 1;
    std::int64_t FTempoProcessamento = 0;
};

}  // namespace zel
