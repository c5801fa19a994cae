#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "branch/filial_intf.h"
#include "fiscal/dao/linhas_antecipadas.h"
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
//
// It can also read a block of documents ahead: every statement a document's
// load makes (header, items, lots, stock lots, products, barcodes,
// totalisers, payments, cards, delivery place, stored XML) once for the
// whole block. The loads then build each document from those rows exactly
// as from their own statements, with entities of its own.
class CargaDocumento {
  public:
    enum class Leitura {
        Cabecalhos,
        Itens,
        Lotes,
        LotesEstoque,
        Produtos,
        Barras,
        Totalizadores,
        Pagamentos,
        Cartoes,
        LocaisEntrega,
        Xmls
    };
    // Reads these documents of the branch ahead, replacing the block read
    // before. A failure leaves nothing read ahead: each document is then
    // read on its own, and meets the failure there if it lasts.
    void Antecipar(const std::vector<int>& notaFiscalIds, int filialId);
    // The rows read ahead for these keys (document ids; product ids;
    // totaliser codes) as the statement of one load would give them, or
    // nullptr when not all of them were read ahead for that branch.
    std::unique_ptr<DataSet> Antecipadas(Leitura leitura, int filialId,
                                         const std::vector<std::string>& chaves) const;
    std::unique_ptr<DataSet> Antecipadas(Leitura leitura, int filialId,
                                         const std::vector<int>& chaves) const;
    std::unique_ptr<DataSet> Antecipadas(Leitura leitura, int filialId, int chave) const {
        return Antecipadas(leitura, filialId, {std::to_string(chave)});
    }
    // The stored XML read ahead for the document ("" when it has none), or
    // nullopt when it was not read ahead.
    std::optional<std::string> XmlAntecipado(int notaFiscalId, int filialId) const;

    std::shared_ptr<ICFOP> Cfop(const std::string& codigo);
    std::shared_ptr<ITiposPgtoNFe> TipoPgto(int id);
    std::shared_ptr<IFilial> Filial(int filialId);
    std::shared_ptr<ISerie> SerieOp(TTipoNota tipoNota);

    std::map<int, std::shared_ptr<IProduto>> produtos;

  private:
    int filialAntecipada_ = 0;
    std::map<Leitura, LinhasAntecipadas> antecipadas_;
    std::map<std::string, std::shared_ptr<ICFOP>> cfops_;
    std::map<int, std::shared_ptr<ITiposPgtoNFe>> tipos_;
    std::map<int, std::shared_ptr<IFilial>> filiais_;
    std::map<TTipoNota, std::shared_ptr<ISerie>> series_;
};

}  // namespace zel
