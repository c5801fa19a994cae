#pragma once

#include <string>

#include "framework/core/datetime.h"

namespace zel::nfce_xml {

// The QR-code inputs of the consumer sale that the generator's library
// supplies. Kept in its own namespace: the fiscal model has a helper of the
// same name for its other operations.
class TNotaFiscalVendaConsumidorHelper {
  public:
    // Version of the QR-code layout valid on the document's date: the newest
    // row of the table whose first day is on or before that calendar day;
    // empty before every row.
    static std::string ObterVersaoQRCode(TDateTime dataEmissao);
    // The state's query URL for the environment (2 homologation, else
    // production) from nfe_util_uf_ws; a trailing "?" dropped and blanks
    // trimmed. A missing row or an empty URL answers "" without error.
    static std::string ObterUrlQRCode(const std::string& ufEmit, int ambienteNFe);
    // The state's consultation-by-key address (layout 4.00's urlChave) for the
    // environment, from the columns beside the QR-code ones; blanks trimmed,
    // "" for a missing row or an empty value (the component then refuses to
    // sign a 2.00 or 3.00 QR code, naming the address).
    static std::string ObterUrlChave(const std::string& ufEmit, int ambienteNFe);
};

}  // namespace zel::nfce_xml
