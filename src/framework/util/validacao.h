#pragma once

#include <string>
#include <string_view>

namespace zel {

bool CpfValido(std::string_view cpf, bool rejeitarRepetidos);
bool CnpjValido(std::string_view cnpj, bool rejeitarRepetidos);
// `numero` followed by its GS1 check digit. Throws zel::Exception when
// `numero` holds anything but digits.
std::string AcrescentarDigitoGtin(std::string_view numero);
// Modulus-11 check digit (weights 2..9 from the right, restarting at 2):
// "0" when the remainder is below 2, else 11 - remainder; "X" when the
// text holds anything but digits. The access-key check digit.
std::string DigitoModulo11(std::string_view numero);

}  // namespace zel
