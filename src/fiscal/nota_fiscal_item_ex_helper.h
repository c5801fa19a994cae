#pragma once

#include <memory>

#include "fiscal/nota_fiscal_item_ex_intf.h"
#include "registers/cfop_intf.h"

namespace zel {

class TNotaFiscalItemExHelper {
  public:
    TNotaFiscalItemExHelper() = delete;
    // The default CFOP of a line of the item's document: the series' CFOP for
    // the line's CST, else the configured CFOP of the kind's operation for the
    // CST's two digits; none when neither gives a code.
    static std::shared_ptr<ICFOP> CfopPadrao(const INotaFiscalItemEx& item);
};

}  // namespace zel
