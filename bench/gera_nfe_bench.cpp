// Generation throughput: a 10-item consumer sale already in memory, one core,
// in layout 3.10 and in layout 4.00 (the same sale, each item with a lot).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/nfce_xml/documentos_teste.h"
#include "nfce_xml/gera_nfe.h"

namespace {

// The real thing writes a debug copy per document; the folder is a fresh
// temporary one so the figure includes that write.
void Gerar(benchmark::State& state, int versaoLayout) {
    auto servicos = std::make_shared<zel::teste::ServicosDeTeste>();
    servicos->pastaDebug = state.range(0)
                               ? std::filesystem::temp_directory_path() / "zel_bench_nfe_debug"
                               : std::filesystem::path("/proc/nao_existe");
    zel::DocumentoNFe modelo = zel::teste::VendaDezItens();
    modelo.VersaoLayout = versaoLayout;
    for (auto& item : modelo.Itens)
        item.Lotes.push_back({"L2026", item.Quant, zel::TDateTime::Encode(2026, 1, 10),
                              zel::TDateTime::Encode(2028, 1, 10)});
    if (versaoLayout == 4)
        modelo.RespTec = zel::ResponsavelTecnicoNFe{"11222333000181", "Maria Souza",
                                                    "suporte@exemplo.com.br", "1133334444"};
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
void BM_GerarVendaDezItens(benchmark::State& state) {
    Gerar(state, 3);
}
void BM_GerarVendaDezItens400(benchmark::State& state) {
    Gerar(state, 4);
}
BENCHMARK(BM_GerarVendaDezItens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GerarVendaDezItens400)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
