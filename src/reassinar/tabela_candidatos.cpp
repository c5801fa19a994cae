#include "reassinar/tabela_candidatos.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "framework/core/errors.h"
#include "framework/db/conexao.h"
#include "framework/db/dataset.h"
#include "framework/db/linha.h"

namespace zel {

// One row per document: two documents that share a key (or carry none) are
// still two candidates, so the key is not the table's key.
const std::string TTabelaCandidatos::kCriar =
    "CREATE temporary TABLE tmp_reassinar_xml (   chave varchar(50),   modelo char(3),   "
    "nota_fiscal_id int(11) NOT NULL,   num_nota bigint(20) NOT NULL,   data_emissao date NOT "
    "NULL,   data_saida_entrada date NOT NULL,   marcado char(1) default \"N\",   status "
    "char(1) default \"F\",   PRIMARY KEY  (nota_fiscal_id),   KEY (chave) ) ENGINE=MyISAM";

std::string TTabelaCandidatos::CandidatosSql(bool dataSaida, bool ateOFim) {
    // The end of the period is bound as the day after it, compared with "<":
    // the whole last day qualifies also when the column carries a time. The
    // last representable day has no day after it: the period is then open.
    const std::string coluna = dataSaida ? "nf.data_saida_entrada" : "nf.data_emissao";
    const std::string fim = ateOFim ? "" : " and " + coluna + " < :ate_seguinte";
    // A plain select: a consistent read that takes no row locks, so a
    // session of the suite writing these tables never blocks the search.
    return "select distinct   nf.chave,   "
           "nf.modelo,   nf.nota_fiscal_id,   nf.num_nota,   nf.data_emissao,   "
           "nf.data_saida_entrada,   nf.status_nfe as status from   nota_fiscal nf left join   "
           "nota_fiscal_status_envio status on (status.nota_fiscal_id = nf.nota_fiscal_id      "
           "                                 and status.filial_id = nf.filial_id) where   "
           "nf.filial_id = :filial  and nf.modelo = \"65\"   and " +
           coluna + " >= :de" + fim +
           "  and nf.apagado <> \"S\"   and nf.cancelada <> \"S\"   and "
           "nf.entrada_saida = \"S\"   and nf.tipo_emissao = 9   and nf.status_nfe in (\"E\", "
           "\"R\")   and status.cod_retorno_sefaz > 0   and status.cod_retorno_zel <> 1 ";
}

void TTabelaCandidatos::CriaTabelaTemporaria() {
    conexao_.Executar("drop table if exists tmp_reassinar_xml");
    conexao_.Executar(kCriar);
}

void TTabelaCandidatos::PreencheTabelaTemporaria(const TFiltroCandidatos& filtro) {
    const TDateTime ultimoDia = TDateTime::Encode(9999, 12, 31);
    const bool ateOFim = filtro.Ate.DateOnly() >= ultimoDia.DateOnly();
    Parametros parametros = ParametrosDe({filtro.FilialId, filtro.De.DateOnly()});
    if (!ateOFim) parametros.push_back(ParametrosDe({filtro.Ate.DateOnly() + 1.0}).front());
    const auto dados = conexao_.Abrir(CandidatosSql(filtro.DataSaida, ateOFim), parametros);

    // Written in blocks of rows, one statement each.
    constexpr std::size_t kPorComando = 500;
    static constexpr const char* kColunas[] = {"chave",    "modelo",       "nota_fiscal_id",
                                               "num_nota", "data_emissao", "data_saida_entrada",
                                               "status"};
    const std::size_t total = static_cast<std::size_t>(dados->RecordCount());
    for (std::size_t inicio = 0; inicio < total; inicio += kPorComando) {
        const std::size_t fim = std::min(total, inicio + kPorComando);
        std::string sql =
            "insert into tmp_reassinar_xml (chave, modelo, nota_fiscal_id, num_nota, "
            "data_emissao, data_saida_entrada, status) values ";
        Parametros valores;
        valores.reserve((fim - inicio) * std::size(kColunas));
        for (std::size_t i = inicio; i < fim; ++i) {
            const Linha linha = dados->LinhaNa(i);
            sql += i == inicio ? "(" : ", (";
            for (std::size_t c = 0; c < std::size(kColunas); ++c) {
                const std::string nome = "v" + std::to_string(i - inicio) + "_" + std::to_string(c);
                sql += (c ? ", :" : ":") + nome;
                const Variant v = linha.Valor(kColunas[c]);
                valores.push_back(Parametro{nome, v.Tipo(), v});
            }
            sql += ")";
        }
        conexao_.Executar(sql, valores);
    }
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

void TTabelaCandidatos::Marcar(int notaFiscalId, const std::string& marcado) {
    conexao_.Executar(
        "update tmp_reassinar_xml set marcado = :marcado where nota_fiscal_id = :nota_fiscal_id",
        ParametrosDe({marcado, notaFiscalId}));
}

void TTabelaCandidatos::MarcarTodos(const std::string& marcado) {
    conexao_.Executar("update tmp_reassinar_xml set marcado = :marcado", ParametrosDe({marcado}));
}

}  // namespace zel
