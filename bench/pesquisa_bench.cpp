// The window's candidate search (temporary table rebuilt, filled and listed)
// over 1,000,000 nota_fiscal rows: 10 branches, two years, one document in
// 50 a refused contingency NFC-e. Needs the test server's environment
// (ZEL_TEST_DB_*, ZEL_TEST_SCHEMA_SQL), as the tests do.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/db/conexao.h"
#include "reassinar/lista_candidatos.h"
#include "support/test_database.h"

namespace {

constexpr int kNotas = 1'000'000;

zel::teste::BancoDeTeste& Banco() {
    static auto banco = [] {
        auto b = std::make_unique<zel::teste::BancoDeTeste>();
        b->Executar(
            "insert into nota_fiscal (nota_fiscal_id, filial_id, data_emissao, data_saida_entrada,"
            " num_nota, modelo, serie, chave, status_nfe, tipo_emissao, cancelada, apagado)"
            " select seq, 2 + seq % 10, '2025-01-01 08:00:00' + interval (seq % 730) day,"
            " '2025-01-01 08:00:00' + interval (seq % 730) day, seq, if(seq % 7 = 0, '55', '65'),"
            " '1', lpad(seq, 44, '3'), if(seq % 50 = 0, 'R', 'A'), if(seq % 50 = 0, 9, 1), 'N', 'N'"
            " from seq_1_to_" +
            std::to_string(kNotas));
        b->Executar(
            "insert into nota_fiscal_status_envio (nota_fiscal_id, filial_id,"
            " cod_retorno_sefaz, cod_retorno_zel) select nota_fiscal_id, filial_id,"
            " if(status_nfe = 'R', 704, 100), 0 from nota_fiscal");
        b->Executar("analyze table nota_fiscal, nota_fiscal_status_envio");
        return b;
    }();
    return *banco;
}

void PesquisaUmMes(benchmark::State& estado) {
    auto& banco = Banco();
    const auto& s = banco.Servidor();
    zel::Conexao conexao;
    conexao.Conectar({s.host, banco.Nome(), s.usuario, s.senha, s.porta});
    zel::TListaCandidatos lista(conexao);
    const zel::TFiltroCandidatos filtro{3, zel::TDateTime::Encode(2025, 6, 1),
                                        zel::TDateTime::Encode(2025, 6, 30), false};
    for (auto _ : estado) {
        lista.Pesquisar(filtro);
        benchmark::DoNotOptimize(lista.QtdeRegistros());
    }
    estado.counters["candidatas"] = lista.QtdeRegistros();
}

}  // namespace

BENCHMARK(PesquisaUmMes)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
