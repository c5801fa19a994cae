#include "framework/util/validacao.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

struct CasoDocumento {
    std::string numero;
    bool rejeitarRepetidos;
    bool valido;
};

TEST(CpfValido, CheckDigits) {
    // 529.982.247-25 and 123.456.789-09 checked by hand (the latter has a first
    // remainder of 1, so its first check digit is 0).
    const CasoDocumento casos[] = {
        {"52998224725", true, true},
        {"12345678909", true, true},
        {" 52998224725 ", true, true},    // trimmed first
        {"529.982.247-25", true, false},  // 14 characters
        {"52998224726", true, false},
        {"52998224715", true, false},
        {"1234567890", true, false},
        {"11111111111", false, true},  // consistent check digits
        {"11111111111", true, false},
        {"00000000000", false, true},
        {"00000000000", true, false},
        {"A2345678992", true, true},  // a non-digit counts as 0
        {"ç2345678992", true, true},  // ... and is one character, not two bytes
        {"", false, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CpfValido(c.numero, c.rejeitarRepetidos), c.valido)
            << c.numero << " rejeitarRepetidos=" << c.rejeitarRepetidos;
}

TEST(CnpjValido, CheckDigitsOverTheNumbers) {
    // 11.222.333/0001-81 checked by hand; 1234567-4 is an 8-digit code whose
    // doubled odd positions sum 26.
    const CasoDocumento casos[] = {
        {"11222333000181", true, true},
        {"11.222.333/0001-81", true, true},
        {"11222333000182", true, false},
        {"11222333000191", true, false},
        {"1122233300018", true, false},
        {"00000000000000", false, false},
        {"11111111111111", false, false},
        {"99999999999999", true, false},
        {"12345674", true, true},
        {"1234567-4", true, true},
        {"12345670", true, false},
        {"00000000", false, false},
        {"", false, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CnpjValido(c.numero, c.rejeitarRepetidos), c.valido)
            << c.numero << " rejeitarRepetidos=" << c.rejeitarRepetidos;
}

TEST(AcrescentarDigitoGtin, Gs1CheckDigit) {
    const std::pair<std::string, std::string> casos[] = {
        {"400638133393", "4006381333931"},
        {"789100000001", "7891000000014"},
        {"55", "550"},  // sum 20: check digit 0
        {"37", "376"},
        {"", "0"},
    };
    for (const auto& [numero, esperado] : casos)
        EXPECT_EQ(AcrescentarDigitoGtin(numero), esperado) << numero;
    EXPECT_THROW(AcrescentarDigitoGtin("78910A"), Exception);
}

TEST(DigitoModulo11, WeightsTwoToNineFromTheRight) {
    const std::pair<std::string, std::string> casos[] = {
        // A 43-digit access-key body and the key's 44th digit.
        {"3524031234567800019565001000000123190000012", "3"},
        {"1", "9"},
        {"9", "4"},
        {"10", "8"},
        {"100000000", "9"},   // ninth digit from the right: weight back to 2
        {"1000000000", "8"},  // tenth: weight 3
        {"0", "0"},
        {"", "0"},
        {"12a4", "X"},
        {"1 2", "X"},
    };
    for (const auto& [numero, esperado] : casos)
        EXPECT_EQ(DigitoModulo11(numero), esperado) << numero;
}

}  // namespace
}  // namespace zel
