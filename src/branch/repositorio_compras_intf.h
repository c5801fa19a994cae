#pragma once

#include <string>

#include "framework/entity/interfaces.h"

namespace zel {

class IFilial;

// The suite's purchase repositories (stock and purchasing, outside this
// system): they turn the inbound document of an access key into a purchase
// of the branch. No class is registered under kNomeRegistrado here, so
// asking the factory for one raises EUnregistredEntity, as for the other
// entities of the wider suite; an installation that has them registers one.
class IRepositorioCompras : public virtual IBaseIntf {
  public:
    static constexpr const char* kNomeRegistrado = "RepositorioCompras";
    // `chave`: the 44 digits of a key that passed the key rules.
    virtual void GerarCompraPorChaveAcesso(const IFilial& filial, const std::string& chave) = 0;
};

}  // namespace zel
