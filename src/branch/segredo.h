#pragma once

// Secrets held by entities (passwords) never reach the entity's XML form:
// the property writes a mask instead, and reading the mask back leaves the
// value alone. Classes with a secret copy themselves directly in Clone, so
// that a clone keeps it.
//
//   p.Add("CertPw", &LerSegredo<TFilialCert, &TFilialCert::FCertPw>,
//         &GravarSegredo<TFilialCert, &TFilialCert::FCertPw>).Coluna("cert_pw");

#include <string>
#include <string_view>
#include <utility>

namespace zel {

inline constexpr std::string_view kMascaraSegredo = "********";

template <class Self, std::string Self::*Campo>
std::string LerSegredo(const Self& objeto) {
    return (objeto.*Campo).empty() ? std::string() : std::string(kMascaraSegredo);
}

template <class Self, std::string Self::*Campo>
void GravarSegredo(Self& objeto, std::string valor) {
    if (valor != kMascaraSegredo) objeto.*Campo = std::move(valor);
}

}  // namespace zel
