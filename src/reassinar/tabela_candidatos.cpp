#include "reassinar/tabela_candidatos.h"

#include <array>

#include "framework/core/errors.h"
#include "framework/db/conexao.h"

namespace zel {

const std::string TTabelaCandidatos::kCriar =
    "CREATE temporary TABLE tmp_reassinar_xml (   chave varchar(50),   modelo char(3),   "
    "nota_fiscal_id int(11) NOT NULL,   num_nota bigint(20) NOT NULL,   data_emissao date NOT "
    "NULL,   data_saida_entrada date NOT NULL,   marcado char(1) default \"N\",   status "
    "char(1) default \"F\",   PRIMARY KEY  (chave) ) ENGINE=MyISAM";

std::string TTabelaCandidatos::CandidatosSql(bool dataSaida) {
    // The end of the period is bound as the day after it, compared with "<":
    // the whole last day qualifies also when the column carries a time.
    const std::string coluna = dataSaida ? "nf.data_saida_entrada" : "nf.data_emissao";
    return "replace into tmp_reassinar_xml (   chave,   modelo,   nota_fiscal_id,   num_nota,   "
           "data_emissao,   data_saida_entrada,   status) select distinct   nf.chave,   "
           "nf.modelo,   nf.nota_fiscal_id,   nf.num_nota,   nf.data_emissao,   "
           "nf.data_saida_entrada,   nf.status_nfe as status from   nota_fiscal nf left join   "
           "nota_fiscal_status_envio status on (status.nota_fiscal_id = nf.nota_fiscal_id      "
           "                                 and status.filial_id = nf.filial_id) where   "
           "nf.filial_id = :filial  and nf.modelo = \"65\"   and " +
           coluna + " >= :de and " + coluna +
           " < :ate_seguinte  and nf.apagado <> \"S\"   and nf.cancelada <> \"S\"   and "
           "nf.entrada_saida = \"S\"   and nf.tipo_emissao = 9   and nf.status_nfe in (\"E\", "
           "\"R\")   and status.cod_retorno_sefaz > 0   and status.cod_retorno_zel <> 1 ";
}

void TTabelaCandidatos::CriaTabelaTemporaria() {
    conexao_.Executar("drop table if exists tmp_reassinar_xml");
    conexao_.Executar(kCriar);
}

void TTabelaCandidatos::PreencheTabelaTemporaria(const TFiltroCandidatos& filtro) {
    conexao_.Executar(
        CandidatosSql(filtro.DataSaida),
        ParametrosDe({filtro.FilialId, filtro.De.DateOnly(), filtro.Ate.DateOnly() + 1.0}));
}

bool TTabelaCandidatos::OrdemValida(std::string_view ordem) {
    static constexpr std::array<std::string_view, 8> kColunas = {
        "chave",   "modelo", "nota_fiscal_id", "num_nota", "data_emissao", "data_saida_entrada",
        "marcado", "status"};
    constexpr std::string_view kDesc = " desc";
    if (ordem.ends_with(kDesc)) ordem.remove_suffix(kDesc.size());
    for (auto c : kColunas)
        if (ordem == c) return true;
    return false;
}

std::vector<TCandidato> TTabelaCandidatos::Abrir(std::string_view ordem) {
    if (!OrdemValida(ordem)) throw Exception("Ordem de listagem inválida: " + std::string(ordem));
    auto dados = conexao_.Abrir("select * from tmp_reassinar_xml order by " + std::string(ordem));
    std::vector<TCandidato> r;
    r.reserve(static_cast<std::size_t>(dados->RecordCount()));
    for (auto linha : *dados) {
        TCandidato c;
        c.Chave = linha.AsString("chave");
        c.Modelo = linha.AsString("modelo");
        c.NotaFiscalId = linha.AsInteger("nota_fiscal_id");
        c.NumNota = linha.AsInt64("num_nota");
        c.DataEmissao = linha.AsDateTime("data_emissao");
        c.DataSaidaEntrada = linha.AsDateTime("data_saida_entrada");
        c.Marcado = linha.AsString("marcado");
        c.Status = linha.AsString("status");
        r.push_back(std::move(c));
    }
    return r;
}

void TTabelaCandidatos::Marcar(const std::string& chave, const std::string& marcado) {
    conexao_.Executar("update tmp_reassinar_xml set marcado = :marcado where chave = :chave",
                      ParametrosDe({marcado, chave}));
}

void TTabelaCandidatos::MarcarTodos(const std::string& marcado) {
    conexao_.Executar("update tmp_reassinar_xml set marcado = :marcado", ParametrosDe({marcado}));
}

}  // namespace zel
