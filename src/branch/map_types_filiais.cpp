#include "branch/map_types_filiais.h"


#include "framework/core/numeros.h"
#include "framework/util/texto.h"

namespace zel {
namespace {

// The integer of the cell, or 0 when it holds none.
int Inteiro(const std::optional<std::string>& c) {
    return c ? LerNumero<int>(*c).value_or(0) : 0;
}

}  // namespace

TRegimeTrib TMapTypesFiliais::RegimeTrib(const Celula& c) {
    using enum TRegimeTrib;
    return ValorDoCodigo(c.value_or(""),
                         {{"SN", rtSimplesNacional},
                          {"SE", rtSimplesNacionalVendaExcedida},
                          {"LP", rtLucroPresumido},
                          {"LC", rtLucroRealCumulativo},
                          {"LN", rtLucroRealNaoCumulativo}},
                         rtNenhum);
}

TImpTransf TMapTypesFiliais::ImpTransf(const Celula& c) {
    using enum TImpTransf;
    return ValorDoCodigo(c.value_or(""), {{"S", itSim}, {"N", itNao}, {"NF", itNF}}, itPerguntar);
}

TPerfilApresentacao TMapTypesFiliais::PerfilApresentacao(const Celula& c) {
    // By the first character only.
    using enum TPerfilApresentacao;
    return ValorDoCodigo(c.value_or("").substr(0, 1), {{"A", paA}, {"B", paB}}, paC);
}

TTipoFilial TMapTypesFiliais::TipoFilial(const Celula& c) {
    return c && *c == "CD" ? TTipoFilial::tfCentroDistribuicao : TTipoFilial::tfVarejo;
}

TRelReceberUnificado TMapTypesFiliais::RelReceberUnificado(const Celula& c) {
    using enum TRelReceberUnificado;
    return ValorDoCodigo(c.value_or(""),
                         {{"S", ruSim}, {"N", ruNao}, {"C", ruSomenteContasReceber}},
                         ruNaoEspecificado);
}

TTipoReceber TMapTypesFiliais::TipoReceber(const Celula& c) {
    using enum TTipoReceber;
    return ValorDoCodigo(
        c.value_or(""),
        {{"POR CLIENTE", trPorCliente}, {"POR CUPOM", trPorCupom}, {"POR PRODUTO", trPorProduto}},
        trNaoEspecificado);
}

TIndicadorIncidenciaTributaria TMapTypesFiliais::IndicadorIncidenciaTributaria(const Celula& c) {
    using enum TIndicadorIncidenciaTributaria;
    const int v = Inteiro(c);
    return v == 2 ? iitRegimeCumulativo : v == 3 ? iitAmbos : iitRegimeNaoCumulativo;
}

TIndicadorApropriacaoCreditos TMapTypesFiliais::IndicadorApropriacaoCreditos(const Celula& c) {
    return Inteiro(c) == 2 ? TIndicadorApropriacaoCreditos::iacRateioProporcional
                           : TIndicadorApropriacaoCreditos::iacApropriacaoDireta;
}

TCriterioEscrituracaoCumulativo TMapTypesFiliais::CriterioEscrituracaoCumulativo(const Celula& c) {
    using enum TCriterioEscrituracaoCumulativo;
    const int v = Inteiro(c);
    return v == 2   ? cecRegimeCompetenciaConsolidada
           : v == 3 ? cecRegimeCompetenciaDetalhada
                    : cecRegimeCaixa;
}

int TMapTypesFiliais::RegimeTribToCRT(TRegimeTrib regime) {
    switch (regime) {
        case TRegimeTrib::rtSimplesNacional:
            return 1;
        case TRegimeTrib::rtSimplesNacionalVendaExcedida:
            return 2;
        default:
            return 3;
    }
}

std::string SemMenorMaior(const std::optional<std::string>& celula) {
    return SubstituirMenorMaior(celula.value_or(""), "");
}

}  // namespace zel
