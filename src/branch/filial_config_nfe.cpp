#include "branch/filial_config_nfe.h"


#include "framework/core/numeros.h"

namespace zel {
namespace {

// The integer of the cell, or 0 when it holds none.
int Inteiro(const std::optional<std::string>& c) {
    return c ? LerNumero<int>(*c).value_or(0) : 0;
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
