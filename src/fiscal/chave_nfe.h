#pragma once

#include <string>
#include <string_view>

#include "fiscal/chave_nfe_intf.h"
#include "framework/util/chave_acesso.h"

namespace zel {

// An access key typed or read from elsewhere, checked and split by the key
// module. Not an entity: created directly with a key text.
class TChaveNFe : public IChaveNFe {
  public:
    // Raises EInvalidOperationError when ChaveValida refuses the text; keeps
    // only its digits otherwise.
    explicit TChaveNFe(std::string_view chave);

    // The rules of ChaveAcessoValida (the key module's). Never raises.
    static bool ChaveValida(std::string_view chave) noexcept;

    std::string UF() const override { return Parte(ParteChave::Uf); }
    std::string AnoMes() const override { return Parte(ParteChave::AnoMes); }
    std::string CNPJ() const override { return Parte(ParteChave::Cnpj); }
    std::string Modelo() const override { return Parte(ParteChave::Modelo); }
    std::string Serie() const override { return Parte(ParteChave::Serie); }
    std::string NumeroNF() const override { return Parte(ParteChave::Numero); }
    std::string CodigoNF() const override { return Parte(ParteChave::CodigoNF); }
    std::string DV() const override { return Parte(ParteChave::Digito); }
    std::string ChaveNFe() const override { return chave_; }
    std::string Formatada() const override { return FormatarChave(chave_); }

  private:
    std::string Parte(ParteChave p) const { return std::string(ParteDaChave(chave_, p)); }

    std::string chave_;
};

}  // namespace zel
