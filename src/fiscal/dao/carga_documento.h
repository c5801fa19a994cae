#pragma once

#include <map>
#include <memory>
#include <string>

#include "fiscal/produto_intf.h"
#include "fiscal/tipos_pgto_nfe_intf.h"
#include "registers/cfop_intf.h"

namespace zel {

// What one document load has already read: a register row that many lines
// share (a CFOP, a payment means) is asked for once per document.
class CargaDocumento {
  public:
    std::shared_ptr<ICFOP> Cfop(const std::string& codigo);
    std::shared_ptr<ITiposPgtoNFe> TipoPgto(int id);

    std::map<int, std::shared_ptr<IProduto>> produtos;

  private:
    std::map<std::string, std::shared_ptr<ICFOP>> cfops_;
    std::map<int, std::shared_ptr<ITiposPgtoNFe>> tipos_;
};

}  // namespace zel
