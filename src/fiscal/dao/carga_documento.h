#pragma once

#include <map>
#include <memory>
#include <string>

#include "branch/filial_intf.h"
#include "fiscal/produto_intf.h"
#include "fiscal/tipos_pgto_nfe_intf.h"
#include "framework/codemaps/tipos_fiscais.h"
#include "registers/cfop_intf.h"
#include "registers/serie_intf.h"

namespace zel {

// What a load has already read: a register row that many lines share (a
// CFOP, a payment means) is asked for once. One object may also serve a
// whole run of documents, so that the branch, its series and the shared
// register rows are read once per run; products stay per document.
class CargaDocumento {
  public:
    std::shared_ptr<ICFOP> Cfop(const std::string& codigo);
    std::shared_ptr<ITiposPgtoNFe> TipoPgto(int id);
    std::shared_ptr<IFilial> Filial(int filialId);
    std::shared_ptr<ISerie> SerieOp(TTipoNota tipoNota);

    std::map<int, std::shared_ptr<IProduto>> produtos;

  private:
    std::map<std::string, std::shared_ptr<ICFOP>> cfops_;
    std::map<int, std::shared_ptr<ITiposPgtoNFe>> tipos_;
    std::map<int, std::shared_ptr<IFilial>> filiais_;
    std::map<TTipoNota, std::shared_ptr<ISerie>> series_;
};

}  // namespace zel
