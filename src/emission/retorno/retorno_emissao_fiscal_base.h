#pragma once

#include <memory>
#include <optional>
#include <string>

#include "emission/retorno/resposta_forcada.h"
#include "emission/retorno/retorno_emissao_fiscal_provider_base.h"

namespace zel {

// What every emission operation answers: the raw code (SEFAZ's or the
// component's), its message, the XML that came back, and the status the
// provider of the operation's family gives that code. Status 1 is success.
class IRetornoEmissaoFiscal : public virtual IBaseIntf {
  public:
    virtual int Codigo() const = 0;
    virtual std::shared_ptr<IRetornoEmissaoFiscalProvider> Provedor() const = 0;
    virtual TTipoRetornoEmissaoFiscal Status() const = 0;
    virtual std::string Mensagem() const = 0;
    virtual std::string XML() const = 0;
    // Sets the status from the provider, or from the forced answer of the
    // local settings for the families that allow it. Run by every constructor
    // that takes an answer.
    virtual void Classificar() = 0;
};

class TRetornoEmissaoFiscalBase : public Entity<TRetornoEmissaoFiscalBase>,
                                  public virtual IRetornoEmissaoFiscal {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalBase";
    // The provider is a run-wide service, not part of the result's data form.
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalBase>& p) {
        p.Add("Codigo", &TRetornoEmissaoFiscalBase::FCodigo);
        p.Add("Mensagem", &TRetornoEmissaoFiscalBase::FMensagem);
        p.Add("Status", &TRetornoEmissaoFiscalBase::FStatus);
        p.Add("XML", &TRetornoEmissaoFiscalBase::FXML);
    }

    int Codigo() const override { return FCodigo; }
    std::shared_ptr<IRetornoEmissaoFiscalProvider> Provedor() const override { return FProvedor; }
    TTipoRetornoEmissaoFiscal Status() const override { return FStatus; }
    std::string Mensagem() const override { return FMensagem; }
    std::string XML() const override { return FXML; }
    void Classificar() override;

  protected:
    // The family whose setting may force this result's answer; none by default.
    virtual std::optional<FamiliaRespostaForcada> FamiliaForcavel() const { return std::nullopt; }

    int FCodigo = 0;
    std::string FMensagem;
    TTipoRetornoEmissaoFiscal FStatus = TTipoRetornoEmissaoFiscal::trefNaoClassificado;
    std::shared_ptr<IRetornoEmissaoFiscalProvider> FProvedor;
    std::string FXML;
};

}  // namespace zel
