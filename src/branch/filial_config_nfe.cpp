#include "branch/filial_config_nfe.h"

#include <charconv>

#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

int Inteiro(const std::optional<std::string>& c) {
    if (!c) return 0;
    const std::string_view t = Aparar(*c);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    return erro == std::errc() && fim == t.data() + t.size() ? v : 0;
}

}  // namespace

TVersaoNFe TFilialConfigNFe::LerVersaoNFe(const std::optional<std::string>& celula) {
    return celula && *celula == "3.10" ? TVersaoNFe::vn310 : TVersaoNFe::vn200;
}

int TFilialConfigNFe::LerTipoDanfe(const std::optional<std::string>& celula) {
    return Inteiro(celula) == 2 ? 2 : 1;
}

int TFilialConfigNFe::LerTipoNomeFilial(const std::optional<std::string>& celula) {
    return Inteiro(celula) == 1 ? 1 : 0;
}

}  // namespace zel
