#include "nfce_xml/gera_nfe_helper.h"

namespace zel {

std::string TGeraNFeHelper::LimparIdEstrangeiro(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digito = c >= '0' && c <= '9';
        if (letra || digito || std::string_view(" ()+-./:").find(c) != std::string_view::npos)
            r.push_back(c);
    }
    return r;
}

}  // namespace zel
