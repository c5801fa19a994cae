#include "registers/serie_dao.h"

#include <algorithm>
#include <vector>

#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/cfop_dao.h"

namespace zel {
namespace {

const std::string kSelect =
    "select\r\n series_id,\r\n serie,\r\n numnota,\r\n modelo,\r\n operacao_nota,\r\n"
    " utilizar_nfe,\r\n seriecompartilha_id,\r\n cfop_id,\r\n calc_subst_trib,\r\n st_pmc,\r\n"
    " cst,\r\n cst_pis,\r\n cst_cofins\r\nfrom\r\n series \r\nwhere\r\n apagado <> \"S\"\r\n";

std::string Descrever(const std::vector<int>& cadeia) {
    std::string s;
    for (int id : cadeia) s += (s.empty() ? "" : " -> ") + std::to_string(id);
    return s;
}

// `cadeia` holds the ids of the series that asked for this one, in order.
std::shared_ptr<ISerie> Carregar(const std::string& sql, const ListaParametros& params,
                                 std::vector<int>& cadeia) {
    auto dados = dmGerente().AbreDataSetLocal(sql, params);
    auto serie = CarregarEntidade<ISerie>("Serie", *dados);
    if (!serie) return nullptr;
    const int id = serie->GetSeriesId();
    if (std::find(cadeia.begin(), cadeia.end(), id) != cadeia.end()) {
        cadeia.push_back(id);
        throw Exception("A série \"" + serie->GetSerie() + "\" (id " + std::to_string(id) +
                        ") compartilha a numeração em ciclo: " + Descrever(cadeia) + ".");
    }
    cadeia.push_back(id);
    if (const int cfop = dados->AsInteger("cfop_id"); cfop != 0)
        serie->SetCfop(TCFOPDao::ObterPorId(cfop));
    if (const int compartilhada = dados->AsInteger("seriecompartilha_id"); compartilhada != 0)
        serie->SetSerieCompartilhada(
            Carregar(kSelect + " and series_id = :sid", {compartilhada}, cadeia));
    return serie;
}

}  // namespace

std::shared_ptr<ISerie> TSerieDao::ObterPorId(int seriesId) {
    std::vector<int> cadeia;
    return Carregar(kSelect + " and series_id = :sid", {seriesId}, cadeia);
}

std::shared_ptr<ISerie> TSerieDao::ObterPorTipoNota(TTipoNota tipoNota) {
    if (tipoNota == TTipoNota::tnEntrada) return nullptr;
    std::string letra = TMapTypesNotaFiscalEx::TipoNotaParaLetra(tipoNota);
    if (letra == "M") letra = "E";
    if (letra == "I" || letra == "K" || letra == "L" || letra == "O") letra = "O";
    std::vector<int> cadeia;
    return Carregar(kSelect + " and operacao_nota = :op", {letra}, cadeia);
}

void TSerieDao::SalvarNumero(const ISerie& serie) {
    TSqlMount sql(TSqlMount::Update, "series");
    sql.AddInteger("numnota", serie.GetNumNota());
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere(" where series_id = :sid");
    sql.AddWhereValue("sid", serie.GetSeriesId());
    dmGerente().ExecSqlMount(sql);
}

bool TSerieDao::DevolverNumero(int seriesId, int numeroNota) {
    auto serie = ObterPorId(seriesId);
    if (!serie || serie->GetNumNota() != numeroNota) return false;
    serie->SetNumNota(numeroNota - 1);
    SalvarNumero(*serie);
    return true;
}

}  // namespace zel
