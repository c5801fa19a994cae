#include "branch/map_types_filiais.h"

#include <charconv>

#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"

namespace zel {
namespace {

std::string Maiusculas(const std::optional<std::string>& c) {
    std::string s = c.value_or("");
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

// The integer of the cell, or 0 when it holds none.
int Inteiro(const std::optional<std::string>& c) {
    if (!c) return 0;
    const std::string_view t = Aparar(*c);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    return erro == std::errc() && fim == t.data() + t.size() ? v : 0;
}

}  // namespace

TRegimeTrib TMapTypesFiliais::RegimeTrib(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "SN") return TRegimeTrib::rtSimplesNacional;
    if (s == "SE") return TRegimeTrib::rtSimplesNacionalVendaExcedida;
    if (s == "LP") return TRegimeTrib::rtLucroPresumido;
    if (s == "LC") return TRegimeTrib::rtLucroRealCumulativo;
    if (s == "LN") return TRegimeTrib::rtLucroRealNaoCumulativo;
    return TRegimeTrib::rtNenhum;
}

TImpTransf TMapTypesFiliais::ImpTransf(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "S") return TImpTransf::itSim;
    if (s == "N") return TImpTransf::itNao;
    if (s == "NF") return TImpTransf::itNF;
    return TImpTransf::itPerguntar;
}

TPerfilApresentacao TMapTypesFiliais::PerfilApresentacao(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (!s.empty() && s[0] == 'A') return TPerfilApresentacao::paA;
    if (!s.empty() && s[0] == 'B') return TPerfilApresentacao::paB;
    return TPerfilApresentacao::paC;
}

TTipoFilial TMapTypesFiliais::TipoFilial(const Celula& c) {
    return c && *c == "CD" ? TTipoFilial::tfCentroDistribuicao : TTipoFilial::tfVarejo;
}

TRelReceberUnificado TMapTypesFiliais::RelReceberUnificado(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "S") return TRelReceberUnificado::ruSim;
    if (s == "N") return TRelReceberUnificado::ruNao;
    if (s == "C") return TRelReceberUnificado::ruSomenteContasReceber;
    return TRelReceberUnificado::ruNaoEspecificado;
}

TTipoReceber TMapTypesFiliais::TipoReceber(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "POR CLIENTE") return TTipoReceber::trPorCliente;
    if (s == "POR CUPOM") return TTipoReceber::trPorCupom;
    if (s == "POR PRODUTO") return TTipoReceber::trPorProduto;
    return TTipoReceber::trNaoEspecificado;
}

TIndicadorIncidenciaTributaria TMapTypesFiliais::IndicadorIncidenciaTributaria(const Celula& c) {
    switch (Inteiro(c)) {
        case 2:
            return TIndicadorIncidenciaTributaria::iitRegimeCumulativo;
        case 3:
            return TIndicadorIncidenciaTributaria::iitAmbos;
        default:
            return TIndicadorIncidenciaTributaria::iitRegimeNaoCumulativo;
    }
}

TIndicadorApropriacaoCreditos TMapTypesFiliais::IndicadorApropriacaoCreditos(const Celula& c) {
    return Inteiro(c) == 2 ? TIndicadorApropriacaoCreditos::iacRateioProporcional
                           : TIndicadorApropriacaoCreditos::iacApropriacaoDireta;
}

TCriterioEscrituracaoCumulativo TMapTypesFiliais::CriterioEscrituracaoCumulativo(const Celula& c) {
    switch (Inteiro(c)) {
        case 2:
            return TCriterioEscrituracaoCumulativo::cecRegimeCompetenciaConsolidada;
        case 3:
            return TCriterioEscrituracaoCumulativo::cecRegimeCompetenciaDetalhada;
        default:
            return TCriterioEscrituracaoCumulativo::cecRegimeCaixa;
    }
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
