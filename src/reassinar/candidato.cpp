#include "reassinar/candidato.h"

namespace zel {

std::string ModeloParaExibir(const std::string& modelo) {
    if (modelo == "65") return "NFC-e";
    if (modelo == "55") return "NF-e";
    return modelo;
}

}  // namespace zel
