#pragma once

// Enumerations of a branch; TMapTypesFiliais reads them from their columns.

#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

#define ZEL_NOMES_ENUM(Tipo, ...)                                     \
    inline constexpr std::string_view kNomes##Tipo[] = {__VA_ARGS__}; \
    constexpr NomesDeEnum EnumNamesOf(Tipo) {                         \
        return {#Tipo, kNomes##Tipo};                                 \
    }

enum class TRegimeTrib {
    rtSimplesNacional,
    rtSimplesNacionalVendaExcedida,
    rtLucroPresumido,
    rtLucroRealCumulativo,
    rtLucroRealNaoCumulativo,
    rtNenhum
};
ZEL_NOMES_ENUM(TRegimeTrib, "rtSimplesNacional", "rtSimplesNacionalVendaExcedida",
               "rtLucroPresumido", "rtLucroRealCumulativo", "rtLucroRealNaoCumulativo", "rtNenhum")

enum class TImpTransf { itSim, itNao, itPerguntar, itNF };
ZEL_NOMES_ENUM(TImpTransf, "itSim", "itNao", "itPerguntar", "itNF")

enum class TPerfilApresentacao { paA, paB, paC };
ZEL_NOMES_ENUM(TPerfilApresentacao, "paA", "paB", "paC")

enum class TTipoFilial { tfVarejo, tfCentroDistribuicao };
ZEL_NOMES_ENUM(TTipoFilial, "tfVarejo", "tfCentroDistribuicao")

enum class TRelReceberUnificado { ruNaoEspecificado, ruSim, ruNao, ruSomenteContasReceber };
ZEL_NOMES_ENUM(TRelReceberUnificado, "ruNaoEspecificado", "ruSim", "ruNao",
               "ruSomenteContasReceber")

enum class TTipoReceber { trNaoEspecificado, trPorCliente, trPorCupom, trPorProduto };
ZEL_NOMES_ENUM(TTipoReceber, "trNaoEspecificado", "trPorCliente", "trPorCupom", "trPorProduto")

enum class TIndicadorIncidenciaTributaria { iitRegimeNaoCumulativo, iitRegimeCumulativo, iitAmbos };
ZEL_NOMES_ENUM(TIndicadorIncidenciaTributaria, "iitRegimeNaoCumulativo", "iitRegimeCumulativo",
               "iitAmbos")

enum class TIndicadorApropriacaoCreditos { iacApropriacaoDireta, iacRateioProporcional };
ZEL_NOMES_ENUM(TIndicadorApropriacaoCreditos, "iacApropriacaoDireta", "iacRateioProporcional")

enum class TCriterioEscrituracaoCumulativo {
    cecRegimeCaixa,
    cecRegimeCompetenciaConsolidada,
    cecRegimeCompetenciaDetalhada
};
ZEL_NOMES_ENUM(TCriterioEscrituracaoCumulativo, "cecRegimeCaixa", "cecRegimeCompetenciaConsolidada",
               "cecRegimeCompetenciaDetalhada")

#undef ZEL_NOMES_ENUM

}  // namespace zel
