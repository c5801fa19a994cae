#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reassinar/candidato.h"
#include "reassinar/filtro_candidatos.h"

namespace zel {

class Conexao;

// The per-connection temporary table tmp_reassinar_xml and the statements
// over it. It must stay on one connection: a temporary table exists only
// for the session that created it.
class TTabelaCandidatos {
  public:
    explicit TTabelaCandidatos(Conexao& conexao) : conexao_(conexao) {}

    // Drops and creates the table (MyISAM, named with ENGINE=), one row per
    // document: documents that share a key, or have none, all stay listed.
    void CriaTabelaTemporaria();
    // Fills it with the candidates of the filter; branch and dates are bound.
    // The documents are read with a plain select (no row locks) and then
    // written to the table; an end date of 31/12/9999 leaves the period open.
    void PreencheTabelaTemporaria(const TFiltroCandidatos& filtro);
    // The listing in the given order: a column of the listing, optionally
    // followed by " desc". Anything else throws zel::Exception, because the
    // order is the one piece of the statement that cannot be bound.
    std::vector<TCandidato> Abrir(std::string_view ordem);
    // Sets marcado on one row (by document id) or on every row.
    void Marcar(int notaFiscalId, const std::string& marcado);
    void MarcarTodos(const std::string& marcado);

    static const std::string kCriar;
    // The select of the candidates; `ateOFim`: no end of period bound.
    static std::string CandidatosSql(bool dataSaida, bool ateOFim = false);
    static bool OrdemValida(std::string_view ordem);

  private:
    Conexao& conexao_;
};

}  // namespace zel
