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

    // Drops and creates the table (MyISAM, named with ENGINE=).
    void CriaTabelaTemporaria();
    // Fills it with the candidates of the filter; branch and dates are bound.
    void PreencheTabelaTemporaria(const TFiltroCandidatos& filtro);
    // The listing in the given order: a column of the listing, optionally
    // followed by " desc". Anything else throws zel::Exception, because the
    // order is the one piece of the statement that cannot be bound.
    std::vector<TCandidato> Abrir(std::string_view ordem);
    // Sets marcado on one row (by key) or on every row.
    void Marcar(const std::string& chave, const std::string& marcado);
    void MarcarTodos(const std::string& marcado);

    static const std::string kCriar;
    static std::string CandidatosSql(bool dataSaida);
    static bool OrdemValida(std::string_view ordem);

  private:
    Conexao& conexao_;
};

}  // namespace zel
