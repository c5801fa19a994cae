#pragma once

#include <string_view>

namespace zel {

// The rules of a 44-digit NF-e/NFC-e access key: only the digits and the
// separators of the formatted form ("-", ".", "/", blank); 44 digits whose
// first 43 give the modulus-11 digit that is the text's last character; a
// known state code; a month 1-12; a CNPJ whose check digits hold (repeated
// digits accepted). Here, below the fiscal model, so that the branch can
// check a key too. Never raises.
bool ChaveAcessoValida(std::string_view chave) noexcept;

}  // namespace zel
