#pragma once

#include <string>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// Reads a loaded fiscal document once into the generator's plain form: every
// getter with its fallbacks (branch, series, product) applied, items with lots,
// and for a consumer sale its payments with card, delivery place and consumer
// identification. The access key stored with the document is kept (Chave,
// CodigoNumerico, DigitoVerificador), so the generator does not ask for a new one.
//
// A document kind whose recipient reads are left abstract (a plain
// TNotaFiscalEx) raises here, as its generation would fail in the recipient
// group; the consumer sale answers them all.
//
// Stored values that cannot be what was issued make the document fail with
// a std::runtime_error naming the problem, never a quietly different XML: a
// missing or malformed key (ConferirChaveGravada), an item quantity stored
// NULL or not positive, a negative payment.
DocumentoNFe LerDocumentoNFe(const INotaFiscalEx& nota);

// Throws std::runtime_error unless `chave` is 44 digits whose last is the
// modulus-11 digit of the other 43.
void ConferirChaveGravada(const std::string& chave);

}  // namespace zel
