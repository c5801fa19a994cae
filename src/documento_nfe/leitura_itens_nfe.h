#pragma once

#include <vector>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_item_ex_intf.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// One document line as the generator reads it: the item's getters (which
// fall back to the product where the line holds nothing), the product's id,
// kind and sale price, the CFOP code and the lots.
ItemNFe LerItemNFe(const INotaFiscalItemEx& item);

// Every line of the document, in list order.
std::vector<ItemNFe> LerItensNFe(const INotaFiscalEx& nota);

}  // namespace zel
