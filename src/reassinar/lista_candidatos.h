#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "reassinar/candidato.h"
#include "reassinar/filtro_candidatos.h"
#include "reassinar/tabela_candidatos.h"

namespace zel {

// The listing the operator works on: search, order by title, marking. The
// window draws it; the command-line tool uses it without a window. Marks
// are written to the temporary table too, so a new order keeps them.
class TListaCandidatos {
  public:
    // The status image column: it has no field, so its title orders nothing.
    static constexpr const char* kColunaImagem = "img_status";
    static constexpr const char* kOrdemInicial = "data_emissao";

    explicit TListaCandidatos(Conexao& conexao) : tabela_(conexao) {}

    // Rebuilds the temporary table for the filter and lists it in the
    // current order (issue date on the first search). Marks start cleared.
    void Pesquisar(const TFiltroCandidatos& filtro);
    // The same filter again (after a run that ended normally).
    void PesquisarNovamente();

    // Title click: another column orders ascending, the same column again
    // toggles " desc". Answers false (nothing changes) for the image column.
    bool ClicarTitulo(const std::string& campo);
    // The column the listing is ordered by, without " desc".
    std::string CampoOrdenado() const;
    const std::string& Ordem() const { return ordem_; }

    // F5: "N" becomes "S", anything else "N".
    void AlternarMarca(std::size_t linha);
    // F6 (true) / F7 (false).
    void MarcarTodos(bool marcar);

    const std::vector<TCandidato>& Linhas() const { return linhas_; }
    int QtdeRegistros() const { return static_cast<int>(linhas_.size()); }
    int QtdeMarcados() const { return qtdeMarcados_; }
    bool Pesquisado() const { return pesquisado_; }
    const TFiltroCandidatos& Filtro() const { return filtro_; }

  private:
    void Reabrir();
    void AposGravar(const std::string& antes, const std::string& depois);

    TTabelaCandidatos tabela_;
    TFiltroCandidatos filtro_;
    bool pesquisado_ = false;
    std::string ordem_;
    std::vector<TCandidato> linhas_;
    int qtdeMarcados_ = 0;
};

}  // namespace zel
