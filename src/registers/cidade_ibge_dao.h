#pragma once

#include <memory>
#include <string>

#include "registers/cidade_ibge_intf.h"

namespace zel {

// City lookups (rows of cidade not marked apagado = "S"); each answers
// nullptr when nothing is found. Every value travels as a bound parameter,
// so a name holding quotes or backslashes simply finds nothing.
class TCidadeIBGEDao {
  public:
    TCidadeIBGEDao() = delete;
    static std::shared_ptr<ICidadeIBGE> ObterPorId(int cidadeId);
    static std::shared_ptr<ICidadeIBGE> ObterPorCodigoIBGE(const std::string& codigo);
    // Compares with UPPER() of the columns: callers pass upper-case text.
    static std::shared_ptr<ICidadeIBGE> ObterPorNomeUf(const std::string& nome,
                                                       const std::string& uf);
    static std::shared_ptr<ICidadeIBGE> ObterPorCep(const std::string& cep);
    // By the IBGE municipality table (cidades): the municipality of that
    // name in the state, else a district of that name; the name is compared
    // without accents.
    static std::shared_ptr<ICidadeIBGE> ObterPorCodigoUfNome(int codigoUf, const std::string& nome);
};

}  // namespace zel
