#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"

namespace zel {

// The tag builders of the fiscal XML, one line each, no indentation.
std::string AbreTag(std::string_view nome);
std::string FechaTag(std::string_view nome);
// Start and end tag also around an empty text; "&", "<" and ">" of the
// text are written as entities.
std::string Tag(std::string_view nome, std::string_view texto);
std::string TagInteiro(std::string_view nome, std::int64_t valor);
std::string TagData(std::string_view nome, TDateTime data);  // yyyy-MM-dd
std::string TagValor(std::string_view nome, int casas, double valor);
inline std::string TagValor(std::string_view nome, int casas, Currency valor) {
    return TagValor(nome, casas, valor.ToDouble());
}
// Rates: four decimals in layouts 3.10 and 4.00 (versao 3 and 4), two in 2.00.
std::string TagPercentual(std::string_view nome, int versao, Currency valor);

// The text of one group: its lines, each followed by CR LF. A nested group
// built by a routine of its own is appended as one more piece (its text and
// then CR LF), which is where the blank lines of the finished text come
// from. Builds in place, without a temporary per line.
class GrupoXml {
  public:
    explicit GrupoXml(int versao = 3) : versao_(versao) {}

    GrupoXml& Linha(std::string_view linha);
    GrupoXml& Abre(std::string_view nome);
    GrupoXml& Fecha(std::string_view nome);
    GrupoXml& Tag(std::string_view nome, std::string_view texto);
    GrupoXml& TagInteiro(std::string_view nome, std::int64_t valor);
    GrupoXml& TagData(std::string_view nome, TDateTime data);
    GrupoXml& TagValor(std::string_view nome, int casas, Currency valor);
    GrupoXml& TagValor(std::string_view nome, int casas, double valor);
    GrupoXml& TagPercentual(std::string_view nome, Currency valor);
    // Another group's text as one piece.
    GrupoXml& Peca(std::string_view texto);

    int Versao() const { return versao_; }
    const std::string& Texto() const& { return texto_; }
    std::string Texto() && { return std::move(texto_); }
    void Reservar(std::size_t n) { texto_.reserve(n); }

  private:
    void Inicio(std::string_view nome);
    void Fim(std::string_view nome);
    int versao_;
    std::string texto_;
};

}  // namespace zel
