#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/codemaps/tipos_fiscais.h"
#include "framework/entity/entity.h"

namespace zel {

// Turns the raw code of one operation family into a status. Each provider
// holds one list of codes per status (5 is kept but never filled here).
class IRetornoEmissaoFiscalProvider : public virtual IBaseIntf {
  public:
    // Codes of one status; empty for status 0, 10 and lists not loaded.
    virtual const std::vector<int>& Codigos(TTipoRetornoEmissaoFiscal status) const = 0;
    virtual TTipoRetornoEmissaoFiscal Classificar(int codigo) const = 0;
    // Fills the lists; called once, right after creation.
    virtual void CarregarCodigos() = 0;
};

// A run of consecutive codes; one code converts to a run of one.
struct FaixaDeCodigos {
    constexpr FaixaDeCodigos(int codigo) : primeiro(codigo), ultimo(codigo) {}  // NOLINT
    constexpr FaixaDeCodigos(int de, int ate) : primeiro(de), ultimo(ate) {}
    int primeiro;
    int ultimo;
};

// The codes of one status in a provider's table.
struct CodigosDoStatus {
    TTipoRetornoEmissaoFiscal status;
    std::vector<FaixaDeCodigos> faixas;
};
using TabelaDeCodigos = std::vector<CodigosDoStatus>;

// Lists filled from the table of the concrete provider; classification by
// the shared helper. Providers that add rules override Classificar.
class TRetornoEmissaoFiscalProviderBase : public Entity<TRetornoEmissaoFiscalProviderBase>,
                                          public virtual IRetornoEmissaoFiscalProvider {
  public:
    static constexpr std::string_view kClassName = "TRetornoEmissaoFiscalProviderBase";
    static void DeclareProperties(PropertyTable<TRetornoEmissaoFiscalProviderBase>&) {}

    const std::vector<int>& Codigos(TTipoRetornoEmissaoFiscal status) const override;
    TTipoRetornoEmissaoFiscal Classificar(int codigo) const override;
    void CarregarCodigos() override;

  protected:
    // The provider's code lists, as data.
    virtual const TabelaDeCodigos& Tabela() const;

  private:
    static constexpr std::size_t kStatus =
        static_cast<std::size_t>(TTipoRetornoEmissaoFiscal::trefNaoConstaNaBaseSefaz) + 1;
    std::array<std::vector<int>, kStatus> FCodigos;
};

}  // namespace zel
