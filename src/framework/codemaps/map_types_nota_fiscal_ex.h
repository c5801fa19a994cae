#pragma once

#include <string>
#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

// Stored letters and codes of a fiscal document <-> enumerations. Reading
// looks at the first character only, in upper case; an unknown or empty text
// reads as the documented default.
class TMapTypesNotaFiscalEx {
  public:
    TMapTypesNotaFiscalEx() = delete;

    // "E", "P", "I", "R", "F", "D".
    static std::string StatusNfeParaLetra(TStatusNfe status);
    // Any letter outside the table (and "") reads as snFormContinuo.
    static TStatusNfe LetraParaStatusNfe(std::string_view letra);

    // Any letter outside the table (and "") reads as tnRecTransf.
    static TTipoNota LetraParaTipoNota(std::string_view letra);
    static std::string TipoNotaParaLetra(TTipoNota tipo);
    // Description shown to the operator, e.g. "Venda a consumidor final".
    static std::string TipoNotaParaTexto(TTipoNota tipo);

    // Environment code of nota_fiscal.ambiente_nfe: 0, 1, 2 and 9 are taken
    // over; any other code gives kAmbienteDesconhecido (0), so that an
    // unknown value is never taken for production (1) or homologation (2).
    static constexpr int kAmbienteDesconhecido = 0;
    static int AmbienteNFe(int codigo);
};

}  // namespace zel
