#pragma once

#include <optional>
#include <string>

#include "branch/tipos_empresa.h"

namespace zel {

// Stored codes of a company -> its enumerations (nullopt for NULL reads as
// the empty text). Unknown codes give the first value unless stated.
class TMapTypesEmpresa {
  public:
    TMapTypesEmpresa() = delete;
    using Celula = std::optional<std::string>;

    // "N", "F", "A", "V", "T".
    static TBaixaFechamento BaixaFechamento(const Celula& c);
    // "S", "N", "X"; anything else tpNenhum.
    static TPedirSenhaCliente PedirSenhaCliente(const Celula& c);
    // "S", "N", "C", "E"; anything else tpNaoImprime.
    static TImprimeDadosCliente ImprimeDadosCliente(const Celula& c);
    // "S", "N", "P", "C", "T", "F" in any letter case; anything else tpNaoDefinida.
    static TTipoBusca TipoBusca(const Celula& c);
    // Exactly "P" tvlValorParcela; anything else tvlValorTotal.
    static TTipoValidacaoLimite TipoValidacaoLimite(const Celula& c);
    static TStatus Status(const Celula& c);
    static TRodapeFiscal RodapeFiscal(const Celula& c);
    static TUtilizaCodImportacao UtilizaCodImportacao(const Celula& c);
    // The agreement kind of an operator's layout: "Cartão ZEL" tcConvenioZel,
    // "Comunix" tcComunix (letter case and accents ignored), else tcProprio.
    static TTipoConvenio TipoConvenioDoLayout(const std::string& layout);
};

}  // namespace zel
