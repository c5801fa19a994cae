#include "reassinar/lista_candidatos.h"

#include <stdexcept>

namespace zel {

void TListaCandidatos::Pesquisar(const TFiltroCandidatos& filtro) {
    qtdeMarcados_ = 0;
    filtro_ = filtro;
    tabela_.CriaTabelaTemporaria();
    pesquisado_ = true;
    linhas_.clear();
    tabela_.PreencheTabelaTemporaria(filtro);
    if (ordem_.empty()) ordem_ = kOrdemInicial;
    Reabrir();
}

void TListaCandidatos::PesquisarNovamente() {
    if (pesquisado_) Pesquisar(filtro_);
}

bool TListaCandidatos::ClicarTitulo(const std::string& campo) {
    if (campo.empty() || campo == kColunaImagem) return false;
    ordem_ = ordem_ != campo ? campo : ordem_ + " desc";
    if (!linhas_.empty()) Reabrir();
    return true;
}

std::string TListaCandidatos::CampoOrdenado() const {
    constexpr std::string_view kDesc = " desc";
    std::string_view o = ordem_;
    if (o.ends_with(kDesc)) o.remove_suffix(kDesc.size());
    return std::string(o);
}

void TListaCandidatos::Reabrir() {
    linhas_ = tabela_.Abrir(ordem_);
}

void TListaCandidatos::AposGravar(const std::string& antes, const std::string& depois) {
    if (antes != "S" && depois == "S") ++qtdeMarcados_;
    if (antes == "S" && depois != "S" && qtdeMarcados_ > 0) --qtdeMarcados_;
}

void TListaCandidatos::AlternarMarca(std::size_t linha) {
    if (linha >= linhas_.size()) return;
    auto& c = linhas_[linha];
    const std::string novo = c.Marcado == "N" ? "S" : "N";
    tabela_.Marcar(c.NotaFiscalId, novo);
    AposGravar(c.Marcado, novo);
    c.Marcado = novo;
}

void TListaCandidatos::MarcarTodos(bool marcar) {
    if (linhas_.empty()) return;
    const std::string novo = marcar ? "S" : "N";
    tabela_.MarcarTodos(novo);
    for (auto& c : linhas_) {
        AposGravar(c.Marcado, novo);
        c.Marcado = novo;
    }
}

}  // namespace zel
