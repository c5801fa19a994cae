#pragma once

#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

// Result of the access-key operation.
class IRetornoEmissaoFiscalGeracaoChaveAcesso : public virtual IRetornoEmissaoFiscal {
  public:
    virtual int CodigoNumerico() const = 0;
    // Kept for the interface's shape; nothing fills it.
    virtual int CodigoAuxiliar() const = 0;
    virtual std::string Chave() const = 0;  // 44 digits on success
};

class TRetornoEmissaoFiscalGeracaoChaveAcesso final
    : public Entity<TRetornoEmissaoFiscalGeracaoChaveAcesso, TRetornoEmissaoFiscalBase>,
      public virtual IRetornoEmissaoFiscalGeracaoChaveAcesso {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalGeracaoChaveAcesso";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalGeracaoChaveAcesso>& p) {
        p.Add("CodigoNumerico", &TRetornoEmissaoFiscalGeracaoChaveAcesso::FCodigoNumerico);
        p.Add("CodigoAuxiliar", &TRetornoEmissaoFiscalGeracaoChaveAcesso::FCodigoAuxiliar);
        p.Add("Chave", &TRetornoEmissaoFiscalGeracaoChaveAcesso::FChave);
    }

    TRetornoEmissaoFiscalGeracaoChaveAcesso() = default;
    TRetornoEmissaoFiscalGeracaoChaveAcesso(std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor,
                                            int codigo, int codigoNumerico, std::string mensagem,
                                            std::string chave)
        : FCodigoNumerico(codigoNumerico), FChave(std::move(chave)) {
        FProvedor = std::move(provedor);
        FCodigo = codigo;
        FMensagem = std::move(mensagem);
        Classificar();
    }

    int CodigoNumerico() const override { return FCodigoNumerico; }
    int CodigoAuxiliar() const override { return FCodigoAuxiliar; }
    std::string Chave() const override { return FChave; }

  private:
    int FCodigoNumerico = 0;
    int FCodigoAuxiliar = 0;
    std::string FChave;
};

}  // namespace zel
