#pragma once

// Enumerations of a branch; TMapTypesFiliais reads them from their columns.

#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

enum class TRegimeTrib {
    rtSimplesNacional,
    rtSimplesNacionalVendaExcedida,
    rtLucroPresumido,
    rtLucroRealCumulativo,
    rtLucroRealNaoCumulativo,
    rtNenhum
};

enum class TImpTransf { itSim, itNao, itPerguntar, itNF };

enum class TPerfilApresentacao { paA, paB, paC };

enum class TTipoFilial { tfVarejo, tfCentroDistribuicao };

enum class TRelReceberUnificado { ruNaoEspecificado, ruSim, ruNao, ruSomenteContasReceber };

enum class TTipoReceber { trNaoEspecificado, trPorCliente, trPorCupom, trPorProduto };

enum class TIndicadorIncidenciaTributaria { iitRegimeNaoCumulativo, iitRegimeCumulativo, iitAmbos };

enum class TIndicadorApropriacaoCreditos { iacApropriacaoDireta, iacRateioProporcional };

enum class TCriterioEscrituracaoCumulativo {
    cecRegimeCaixa,
    cecRegimeCompetenciaConsolidada,
    cecRegimeCompetenciaDetalhada
};

}  // namespace zel
