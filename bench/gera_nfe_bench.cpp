// Generation throughput: a 10-item consumer sale already in memory, one core.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/nfce_xml/documentos_teste.h"
#include "nfce_xml/gera_nfe.h"

namespace {

// The real thing writes a debug copy per document; the folder is a fresh
// temporary one so the figure includes that write.
void BM_GerarVendaDezItens(benchmark::State& state) {
    auto servicos = std::make_shared<zel::teste::ServicosDeTeste>();
    servicos->pastaDebug = state.range(0)
                               ? std::filesystem::temp_directory_path() / "zel_bench_nfe_debug"
                               : std::filesystem::path("/proc/nao_existe");
    const zel::DocumentoNFe modelo = zel::teste::VendaDezItens();
    std::size_t bytes = 0;
    for (auto _ : state) {
        zel::DocumentoNFe doc = modelo;
        zel::TGeraNFe gerador(servicos);
        if (!gerador.Gerar(doc)) state.SkipWithError("Gerar falhou");
        bytes = gerador.GetXML().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["docs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(servicos->pastaDebug);
}
BENCHMARK(BM_GerarVendaDezItens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
