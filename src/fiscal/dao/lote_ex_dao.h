#pragma once

#include <map>
#include <memory>
#include <vector>

#include "fiscal/lote_ex_intf.h"

namespace zel {

class CargaDocumento;

class TLoteExDao {
  public:
    TLoteExDao() = delete;
    // The stock lot of the branch, with its product; none without a row.
    static std::shared_ptr<ILoteEx> Carregar(int loteId, int filialId);
    // The stock lots of the branch with those ids, in one statement; their
    // products are not loaded (the caller sets them). None with the rows
    // `carga` read ahead.
    static std::map<int, std::shared_ptr<ILoteEx>> CarregarVarios(
        const std::vector<int>& ids, int filialId, const CargaDocumento* carga = nullptr);
};

}  // namespace zel
