/*
 * Each accessor memoises one register lookup: the DAO runs only on a key's first request, and
 * later calls return the stored shared object.
 */
#include "fiscal/dao/carga_documento.h"

#include "branch/filial_dao.h"
#include "fiscal/dao/tipos_pgto_nfe_dao.h"
#include "registers/cfop_dao.h"
#include "registers/serie_dao.h"

namespace zel {

std::shared_ptr<ICFOP> CargaDocumento::Cfop(const std::string& codigo) {
    if (codigo.empty()) return nullptr;
    // try_emplace stores an empty pointer for a new key before the DAO runs, so a lookup that
    // finds nothing is also remembered as nullptr and never repeated.
    auto [it, novo] = cfops_.try_emplace(codigo);
    if (novo) it->second = TCFOPDao::ObterPorCodigo(codigo);
    return it->second;
}

std::shared_ptr<ITiposPgtoNFe> CargaDocumento::TipoPgto(int id) {
    auto [it, novo] = tipos_.try_emplace(id);
    if (novo) it->second = TTiposPgtoNFeDao::Carregar(id);
    return it->second;
}

std::shared_ptr<IFilial> CargaDocumento::Filial(int filialId) {
    auto [it, novo] = filiais_.try_emplace(filialId);
    if (novo) it->second = TFilialDao::Carregar(filialId);
    return it->second;
}

std::shared_ptr<ISerie> CargaDocumento::SerieOp(TTipoNota tipoNota) {
    auto [it, novo] = series_.try_emplace(tipoNota);
    if (novo) it->second = TSerieDao::ObterPorTipoNota(tipoNota);
    return it->second;
}

}  // namespace zel
