#pragma once

#include <string>
#include <string_view>

namespace zel {

// Keeps only the characters "0"-"9", in order.
std::string ApenasNumeros(std::string_view texto);

// Modulus-11 check digit (weights 2..9 from the right, restarting at 2):
// "0" when the remainder is below 2, else 11 - remainder; "X" when the
// text holds anything but digits. The access-key check digit.
std::string DigitoModulo11(std::string_view numero);

}  // namespace zel
