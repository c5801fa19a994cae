#pragma once

#include <memory>

#include "framework/codemaps/tipos_fiscais.h"
#include "registers/serie_intf.h"

namespace zel {

// Loads and updates document series (rows not marked apagado = "S").
class TSerieDao {
  public:
    TSerieDao() = delete;
    // The series with its CFOP and its shared series (loaded the same way,
    // down the chain); nullptr when no row. A chain that comes back to a
    // series already on it raises zel::Exception naming the series, instead
    // of loading forever.
    static std::shared_ptr<ISerie> ObterPorId(int seriesId);
    // The series of a kind of document: nullptr for tnEntrada or no row.
    static std::shared_ptr<ISerie> ObterPorTipoNota(TTipoNota tipoNota);
    // Writes NumNota (and this installation's replication mark) to the
    // series' row, on the main connection.
    static void SalvarNumero(const ISerie& serie);
    // Gives a failed document's number back: when the series' last number
    // is that number, it becomes the number minus 1. True when it did.
    static bool DevolverNumero(int seriesId, int numeroNota);
};

}  // namespace zel
