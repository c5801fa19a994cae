#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of a cancellation event.
class IRetornoEmissaoFiscalCancDocumento : public virtual IRetornoEmissaoFiscal {
  public:
    virtual std::string DataHoraEvento() const = 0;
    virtual std::string Protocolo() const = 0;
    virtual std::string XMLEvento() const = 0;
};

class TRetornoEmissaoFiscalCancDocumento final
    : public Entity<TRetornoEmissaoFiscalCancDocumento, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalCancDocumento {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalCancDocumento";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalCancDocumento>& p) {
        p.Add("Protocolo", &TRetornoEmissaoFiscalCancDocumento::FProtocolo);
        p.Add("DataHoraEvento", &TRetornoEmissaoFiscalCancDocumento::FDataHoraEvento);
        p.Add("XMLEvento", &TRetornoEmissaoFiscalCancDocumento::FXMLEvento);
    }

    struct Dados {
        int codigo = 0;
        std::string mensagem;
        std::string xml;
        std::string protocolo;
        std::string dataHoraEvento;
        std::string xmlEvento;
    };

    TRetornoEmissaoFiscalCancDocumento() = default;
    TRetornoEmissaoFiscalCancDocumento(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                       Dados dados)
        : FProtocolo(std::move(dados.protocolo)),
          FDataHoraEvento(std::move(dados.dataHoraEvento)),
          FXMLEvento(std::move(dados.xmlEvento)) {
        FProvedor = std::move(provedor);
        FCodigo = dados.codigo;
        FMensagem = std::move(dados.mensagem);
        FXML = std::move(dados.xml);
        Classificar();
    }

    std::string DataHoraEvento() const override { return FDataHoraEvento; }
    std::string Protocolo() const override { return FProtocolo; }
    std::string XMLEvento() const override { return FXMLEvento; }

  protected:
    std::optional<FamiliaRespostaForcada> FamiliaForcavel() const override {
        return FamiliaRespostaForcada::Cancelamento;
    }

  private:
    std::string FProtocolo;
    std::string FDataHoraEvento;
    std::string FXMLEvento;
};

}  // namespace zel
