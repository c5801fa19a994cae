#pragma once

#include <string>
#include <string_view>

#include "emission/retorno/retorno_lote_nfe.h"

namespace zel {

// Readers of XML that comes back from signing and from the authority.
class TRetornoNFeHelper {
  public:
    TRetornoNFeHelper() = delete;

    // The text between the first "<DigestValue>" and the first
    // "</DigestValue>" after it, by plain search (the first signature of the
    // text wins); "" when either is missing.
    static std::string ExtrairDigestValue(std::string_view xml);

    // Fills `retorno` from an authorisation answer: protNFe/infProt when the
    // root has it, else infRec as a receipt. An empty text leaves it as it
    // is; a text that does not parse leaves what was filled before. Never throws.
    static void LerRetornoLote(std::string_view xml, TRetornoLoteNFe& retorno);
};

}  // namespace zel
