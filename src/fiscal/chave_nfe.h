#pragma once

#include <string>
#include <string_view>

#include "fiscal/chave_nfe_intf.h"

namespace zel {

// Parses and checks access keys typed or read from elsewhere. Not an entity:
// created directly with a key text.
class TChaveNFe : public IChaveNFe {
  public:
    // Raises EInvalidOperationError when ChaveValida refuses the text; keeps
    // only its digits otherwise.
    explicit TChaveNFe(std::string_view chave);

    // Whether the text is a consistent key: exactly 44 digits, with only the
    // separators of the formatted form ("-", ".", "/", blank) between them,
    // whose first 43 give the modulus-11 digit that is the text's last
    // character, a known state code, a
    // month 1-12 and a CNPJ whose check digits hold (repeated digits
    // accepted). Never raises.
    static bool ChaveValida(std::string_view chave) noexcept;

    std::string UF() const override { return chave_.substr(0, 2); }
    std::string AnoMes() const override { return chave_.substr(2, 4); }
    std::string CNPJ() const override { return chave_.substr(6, 14); }
    std::string Modelo() const override { return chave_.substr(20, 2); }
    std::string Serie() const override { return chave_.substr(22, 3); }
    std::string NumeroNF() const override { return chave_.substr(25, 9); }
    std::string CodigoNF() const override { return chave_.substr(34, 9); }
    std::string DV() const override { return chave_.substr(43, 1); }
    std::string ChaveNFe() const override { return chave_; }
    std::string Formatada() const override;

  private:
    std::string chave_;
};

}  // namespace zel
