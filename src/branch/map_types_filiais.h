#pragma once

#include <optional>
#include <string>

#include "branch/tipos_filial.h"

namespace zel {

// Stored codes of a branch -> its enumerations. Each takes the cell as the
// data module gives it (nullopt for NULL, read as the empty text). Letter
// codes compare in upper case unless stated otherwise.
class TMapTypesFiliais {
  public:
    TMapTypesFiliais() = delete;
    using Celula = std::optional<std::string>;

    // "SN", "SE", "LP", "LC", "LN"; anything else rtNenhum.
    static TRegimeTrib RegimeTrib(const Celula& c);
    // "S", "N", "NF"; anything else itPerguntar.
    static TImpTransf ImpTransf(const Celula& c);
    // First character "A", "B"; anything else (empty too) paC.
    static TPerfilApresentacao PerfilApresentacao(const Celula& c);
    // Exactly "CD" (case-sensitive); anything else tfVarejo.
    static TTipoFilial TipoFilial(const Celula& c);
    // "S", "N", "C"; anything else ruNaoEspecificado.
    static TRelReceberUnificado RelReceberUnificado(const Celula& c);
    // "POR CLIENTE", "POR CUPOM", "POR PRODUTO"; anything else trNaoEspecificado.
    static TTipoReceber TipoReceber(const Celula& c);
    // Integer codes from 1; a code outside the list gives the first value.
    static TIndicadorIncidenciaTributaria IndicadorIncidenciaTributaria(const Celula& c);
    static TIndicadorApropriacaoCreditos IndicadorApropriacaoCreditos(const Celula& c);
    static TCriterioEscrituracaoCumulativo CriterioEscrituracaoCumulativo(const Celula& c);

    // CRT of the NF-e layout: 1 Simples Nacional, 2 its exceeded-sales variant, 3 otherwise.
    static int RegimeTribToCRT(TRegimeTrib regime);
};

// The cell's text with "<" and ">" removed (names and address texts that
// reach the XML).
std::string SemMenorMaior(const std::optional<std::string>& celula);

}  // namespace zel
