#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "emission/componente/nfe_util_componente.h"

namespace {

std::string Ler(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("arquivo ausente: " + caminho.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A throw-away RSA-2048 A1 certificate made with the openssl command.
zel::CertificadoA1 CertificadoDeTeste() {
    static const zel::CertificadoA1 certificado = [] {
        char modelo[] = "/tmp/zel-bench-XXXXXX";
        const char* pasta = mkdtemp(modelo);
        if (pasta == nullptr) throw std::runtime_error("mkdtemp falhou");
        const std::string p = pasta;
        const std::string cmd =
            "cd '" + p +
            "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=BENCH' "
            "-keyout k.pem -out c.pem 2>/dev/null && openssl pkcs12 -export -inkey k.pem -in c.pem "
            "-out c.pfx -passout pass:bench";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl falhou");
        const std::string pfx = Ler(p + "/c.pfx");
        std::filesystem::remove_all(p);
        return zel::CertificadoA1{pfx, "bench"};
    }();
    return certificado;
}

const std::string& Nfce() {
    static const std::string xml =
        Ler(std::filesystem::path(ZEL_COMPONENTE_DADOS) / "nfce_10_itens.xml");
    return xml;
}

void BM_Assinar(benchmark::State& estado) {
    auto componente = zel::CriarNFeUtilComponente();
    const zel::CertificadoA1 cert = CertificadoDeTeste();
    for (auto _ : estado) {
        auto r = componente->AssinarXML(Nfce(), "infNFe", cert);
        if (r.codigo != 5300) estado.SkipWithError(r.mensagem.c_str());
        benchmark::DoNotOptimize(r.xml.data());
    }
    estado.counters["assinaturas/s"] =
        benchmark::Counter(static_cast<double>(estado.iterations()), benchmark::Counter::kIsRate);
}

void BM_AssinarComQrCode(benchmark::State& estado) {
    auto componente = zel::CriarNFeUtilComponente();
    const zel::CertificadoA1 cert = CertificadoDeTeste();
    for (auto _ : estado) {
        auto r = componente->AssinarXMLQRCode(Nfce(), cert, "000001",
                                              "0123456789ABCDEF0123456789ABCDEF0123", "100",
                                              "https://nfce.sefaz.exemplo.gov.br/consulta", "0");
        if (r.codigo != 5300) estado.SkipWithError(r.mensagem.c_str());
        benchmark::DoNotOptimize(r.xml.data());
    }
    estado.counters["assinaturas/s"] =
        benchmark::Counter(static_cast<double>(estado.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Assinar)->UseRealTime();
BENCHMARK(BM_AssinarComQrCode)->UseRealTime();
BENCHMARK_MAIN();
