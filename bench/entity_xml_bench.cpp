#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"

// Reading the entity XML form of a document-like entity: a header with a few
// properties and a nested list of items, the shape a loaded document takes.
namespace {

using namespace zel;

class IItemBench : public virtual IBaseIntf {
  public:
    virtual std::string GetNome() const = 0;
};

class TItemBench : public Entity<TItemBench>, public virtual IItemBench {
  public:
    static constexpr std::string_view kClassName = "TItemBench";
    static void DeclareProperties(PropertyTable<TItemBench>& p) {
        p.Add("Codigo", &TItemBench::FCodigo);
        p.Add("Nome", &TItemBench::FNome);
        p.Add("Quantidade", &TItemBench::FQuantidade);
        p.Add("Preco", &TItemBench::FPreco);
        p.Add("Ativo", &TItemBench::FAtivo);
    }
    std::string GetNome() const override { return FNome; }

    int FCodigo = 0;
    std::string FNome;
    double FQuantidade = 0;
    Currency FPreco;
    bool FAtivo = false;
};

class TDocumentoBench : public Entity<TDocumentoBench> {
  public:
    static constexpr std::string_view kClassName = "TDocumentoBench";
    static void DeclareProperties(PropertyTable<TDocumentoBench>& p) {
        p.Add("Id", &TDocumentoBench::FId);
        p.Add("Nome", &TDocumentoBench::FNome);
        p.Add("Emissao", &TDocumentoBench::FEmissao);
        p.ReadOnly("Itens", &TDocumentoBench::FItens);
    }

    int FId = 0;
    std::string FNome;
    TDateTime FEmissao;
    std::shared_ptr<IBaseList> FItens = TFactory::NewList();
};

void Registrar() {
    static const bool feito = [] {
        TFactory::RegisterEntity<TItemBench>();
        TFactory::RegisterEntity<TDocumentoBench>();
        return true;
    }();
    (void)feito;
}

std::string XmlDoDocumento(int itens) {
    Registrar();
    auto doc = std::make_shared<TDocumentoBench>();
    doc->FId = 42;
    doc->FNome = "Farmácia São João & Cia";
    doc->FEmissao = TDateTime::Encode(2016, 7, 15, 10, 20, 30);
    for (int i = 0; i < itens; ++i) {
        auto item = std::make_shared<TItemBench>();
        item->FCodigo = 1000 + i;
        item->FNome = "Dipirona <500mg> nº " + std::to_string(i);
        item->FQuantidade = 1.5 * i;
        item->FPreco = Currency::Parse("12.3456");
        item->FAtivo = i % 2 == 0;
        doc->FItens->Add(item);
    }
    return doc->ToXML();
}

void BM_FromXmlDocumentoComItens(benchmark::State& state) {
    const std::string xml = XmlDoDocumento(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = std::make_shared<TDocumentoBench>();
        doc->FromXML(xml);
        benchmark::DoNotOptimize(doc->FItens->GetCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_FromXmlDocumentoComItens)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CloneDocumentoComItens(benchmark::State& state) {
    Registrar();
    auto doc = std::make_shared<TDocumentoBench>();
    doc->FromXML(XmlDoDocumento(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(doc->Clone());
}
BENCHMARK(BM_CloneDocumentoComItens)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
