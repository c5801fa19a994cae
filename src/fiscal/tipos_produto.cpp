#include "fiscal/tipos_produto.h"

namespace zel {

namespace {
char Primeira(const std::optional<std::string>& t) {
    if (!t || t->empty()) return '\0';
    const char c = (*t)[0];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

TListaMedicamento ListaDaLetra(const std::optional<std::string>& texto) {
    switch (Primeira(texto)) {
        case 'N':
            return TListaMedicamento::lmNegativa;
        case 'P':
            return TListaMedicamento::lmPositiva;
        case 'T':
            return TListaMedicamento::lmTodas;
        case 'U':
            return TListaMedicamento::lmNeutra;
        default:
            return TListaMedicamento::lmOutras;
    }
}

TTipoProduto TipoProdutoDaLetra(const std::optional<std::string>& texto) {
    switch (Primeira(texto)) {
        case 'P':
            return TTipoProduto::tpProduto;
        case 'S':
            return TTipoProduto::tpServico;
        case 'C':
            return TTipoProduto::tpConsumo;
        default:
            return TTipoProduto::tpOutros;
    }
}

TProdutoInativo InativoDaLetra(const std::optional<std::string>& texto) {
    const char c = Primeira(texto);
    return (c == '\0' || c == 'N') ? TProdutoInativo::piAtivo : TProdutoInativo::piInativo;
}

TTipoMedicamento TipoMedicamentoDaLetra(const std::optional<std::string>& texto) {
    if (!texto || texto->empty()) return TTipoMedicamento::tmNenhum;
    switch (Primeira(texto)) {
        case 'G':
            return TTipoMedicamento::tmGenerico;
        case 'S':
            return TTipoMedicamento::tmSimilar;
        case 'O':
            return TTipoMedicamento::tmOutros;
        default:
            return TTipoMedicamento::tmReferencia;
    }
}

std::string LetraDaListaST(TListaMedicamento lista) {
    switch (lista) {
        case TListaMedicamento::lmPositiva:
            return "P";
        case TListaMedicamento::lmNegativa:
            return "N";
        case TListaMedicamento::lmNeutra:
            return "U";
        default:
            return "O";
    }
}

}  // namespace zel
