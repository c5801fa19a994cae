#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "framework/entity/interfaces.h"

namespace zel {

enum class TTipoSolucaoTef { stOutros, stDTef, stSitef, stPayGo };
inline constexpr std::string_view kNomesTTipoSolucaoTef[] = {"stOutros", "stDTef", "stSitef",
                                                             "stPayGo"};
constexpr std::pair<std::string_view, std::span<const std::string_view>> EnumNamesOf(
    TTipoSolucaoTef) {
    return {"TTipoSolucaoTef", kNomesTTipoSolucaoTef};
}

enum class TStatusCredenciadoraTEF { sctNaoDefinida, sctMapeada, sctNaoMapeada, sctNaoCatalogada };
inline constexpr std::string_view kNomesTStatusCredenciadoraTEF[] = {
    "sctNaoDefinida", "sctMapeada", "sctNaoMapeada", "sctNaoCatalogada"};
constexpr std::pair<std::string_view, std::span<const std::string_view>> EnumNamesOf(
    TStatusCredenciadoraTEF) {
    return {"TStatusCredenciadoraTEF", kNomesTStatusCredenciadoraTEF};
}

// The accrediting company of a card transaction, as far as the card needs it.
class ICredenciadoraTEF : public virtual IBaseIntf {
  public:
    virtual TTipoSolucaoTef GetSolucaoTef() const = 0;
    virtual void SetSolucaoTef(TTipoSolucaoTef value) = 0;
    virtual int GetCredencTefId() const = 0;
    virtual void SetCredencTefId(int value) = 0;
    virtual TStatusCredenciadoraTEF GetStatus() const = 0;
    virtual void SetStatus(TStatusCredenciadoraTEF value) = 0;
    virtual std::string GetCNPJ() const = 0;
    virtual void SetCNPJ(std::string value) = 0;
};

}  // namespace zel
