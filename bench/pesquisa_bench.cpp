// The window's candidate search (temporary table rebuilt, filled and listed)
// over 1,000,000 nota_fiscal rows: 10 branches, every day of two years
// (about 137 documents a branch a day, one in 20 a model-55), 3 in 100
// issued in contingency and a quarter of those refused, so about one
// candidate a branch a day. Every document has its transmission status row.
// Needs the test server's environment (ZEL_TEST_DB_*, ZEL_TEST_SCHEMA_SQL),
// as the tests do; filling takes a minute or two.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/db/conexao.h"
#include "reassinar/lista_candidatos.h"
#include "support/banco_de_teste.h"

namespace {

constexpr int kNotas = 1'000'000;

zel::teste::BancoDeTeste& Banco() {
    static auto banco = [] {
        auto b = std::make_unique<zel::teste::BancoDeTeste>();
        // Branch from the sequence, day from the sequence divided by the
        // branch count, so every branch has documents on every day; the rest
        // from a hash of the sequence, so they do not follow branch or day.
        b->Executar(
            "insert into nota_fiscal (nota_fiscal_id, filial_id, data_emissao, data_saida_entrada,"
            " entrada_saida, num_nota, modelo, serie, chave, status_nfe, tipo_emissao, cancelada,"
            " apagado) select seq, 2 + seq % 10, emissao, emissao, 'S', seq,"
            " if(h % 20 = 0, '55', '65'), '1', lpad(seq, 44, '3'),"
            " if(h % 100 < 3 and h div 100 % 4 = 0, 'R', 'A'), if(h % 100 < 3, 9, 1),"
            " if(h div 1000 % 250 = 0, 'S', 'N'), 'N'"
            " from (select seq, crc32(seq) as h, '2025-01-01 08:00:00' + interval (seq div 10 % "
            "730)"
            " day + interval (crc32(seq) div 7 % 50400) second as emissao from seq_1_to_" +
            std::to_string(kNotas) + ") s");
        b->Executar(
            "insert into nota_fiscal_status_envio (nota_fiscal_id, filial_id,"
            " cod_retorno_sefaz, cod_retorno_zel) select nota_fiscal_id, filial_id,"
            " if(status_nfe = 'R', 704, 100), 0 from nota_fiscal");
        b->Executar("analyze table nota_fiscal, nota_fiscal_status_envio");
        return b;
    }();
    return *banco;
}

// One search of branch 3 from the first to the last day given.
void Pesquisa(benchmark::State& estado, zel::TDateTime de, zel::TDateTime ate, bool dataSaida) {
    auto& banco = Banco();
    const auto& s = banco.Servidor();
    zel::Conexao conexao;
    conexao.Conectar({s.host, banco.Nome(), s.usuario, s.senha, s.porta});
    zel::TListaCandidatos lista(conexao);
    const zel::TFiltroCandidatos filtro{3, de, ate, dataSaida};
    for (auto _ : estado) {
        lista.Pesquisar(filtro);
        benchmark::DoNotOptimize(lista.QtdeRegistros());
    }
    estado.counters["candidatas"] = lista.QtdeRegistros();
}

void PesquisaUmDiaEmissao(benchmark::State& estado) {
    const auto dia = zel::TDateTime::Encode(2025, 6, 10);
    Pesquisa(estado, dia, dia, false);
}

void PesquisaUmDiaSaida(benchmark::State& estado) {
    const auto dia = zel::TDateTime::Encode(2025, 6, 10);
    Pesquisa(estado, dia, dia, true);
}

void PesquisaUmMesEmissao(benchmark::State& estado) {
    Pesquisa(estado, zel::TDateTime::Encode(2025, 6, 1), zel::TDateTime::Encode(2025, 6, 30),
             false);
}

void PesquisaUmMesSaida(benchmark::State& estado) {
    Pesquisa(estado, zel::TDateTime::Encode(2025, 6, 1), zel::TDateTime::Encode(2025, 6, 30), true);
}

}  // namespace

BENCHMARK(PesquisaUmDiaEmissao)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PesquisaUmDiaSaida)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PesquisaUmMesEmissao)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PesquisaUmMesSaida)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
