#include "emission/retorno/tipo_emissao_da_chave.h"

namespace zel {

int TipoEmissaoDaChave(std::string_view chave) {
    constexpr std::size_t kPosicao = 34;  // the 35th character
    if (chave.size() <= kPosicao) return 1;
    const char c = chave[kPosicao];
    return c >= '0' && c <= '9' ? c - '0' : 1;
}

}  // namespace zel
