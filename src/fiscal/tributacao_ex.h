#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fiscal/tipos_produto.h"
#include "framework/core/currency.h"

namespace zel {

// A product's tax-substitution settings for one state.
struct TConfiguracaoST {
    Currency PercIcms, PercIcmsSubs, PercIva, PercReducao, PercReducaoSt;
    // Found through the product's group rather than the product itself.
    bool DoGrupo = false;
};

class INotaFiscalItemEx;

// What a line hands the calculation: quantity, the unit price to compute
// from and the line's accessory amounts and discount.
struct TEntradaTrib {
    int Qtde = 0;
    Currency ValUnitCalc, ValFrete, ValSeguro, ValOutras, ValDesc;
};

// What the calculation answers for a line.
struct TResultTrib {
    Currency AliqIcms, BaseIcms, ValorIcms, PercReducaoIcms;
    // ST: base reduction, rate, base, the ST value and the ST amount due.
    Currency PercReducaoSt, AliqIcmsSt, BaseIcmsSt, ValorIcmsSt, ValorSt;
    Currency Iva;
    Currency BasePis, AliqPis, ValorPis, BaseCofins, AliqCofins, ValorCofins;
    Currency PercCredSN, ValCredSN;
};

// The suite's tax engine: derives a line's taxes from the line, its inputs
// and the ST settings found for it.
using TMotorTributacao =
    std::function<TResultTrib(const INotaFiscalItemEx& item, const TEntradaTrib& entrada,
                              const std::optional<TConfiguracaoST>& st)>;

// The parts of the line tax calculation this system holds: the ST settings
// it reads. The calculation itself belongs to the suite's tax engine.
class TTributacaoEx {
  public:
    TTributacaoEx() = delete;
    // The live settings of the product in state `uf`; else those of its group
    // in that state for the list's letter ("P", "N", "U", else "O"); else
    // none.
    static std::optional<TConfiguracaoST> ConfiguracaoST(int produtoId, int grupoId,
                                                         const std::string& uf,
                                                         TListaMedicamento lista);
    // Whether the branch frames its products in ST: both the branch's fiscal
    // setting and its state's setting are "S" (each "N" when absent).
    static bool EnquadradoST(int filialId);

    // The engine is not part of this system: an installation that has one
    // sets it here (nullptr removes it).
    static void DefinirMotor(TMotorTributacao motor);
    static bool TemMotor();
    // Looks up the line's ST settings (product, group, the document's UfDest)
    // and runs the engine; raises EUnregistredEntity without one.
    static TResultTrib Calcular(const INotaFiscalItemEx& item, const TEntradaTrib& entrada);
};

}  // namespace zel
