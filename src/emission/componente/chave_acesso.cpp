#include "emission/componente/chave_acesso.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "emission/componente/codigos.h"
#include "framework/util/validacao.h"

namespace zel::componente {

namespace {

constexpr std::uint64_t kModulo = 100000000;

bool Digitos(std::string_view s, std::size_t minimo, std::size_t maximo) {
    return s.size() >= minimo && s.size() <= maximo &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Preencher(std::string_view s, std::size_t largura) {
    return std::string(largura - s.size(), '0') + std::string(s);
}

bool UfValida(std::string_view uf) {
    static constexpr std::array<std::string_view, 29> kUfs{
        "11", "12", "13", "14", "15", "16", "17", "21", "22", "23", "24", "25", "26", "27", "28",
        "29", "31", "32", "33", "35", "41", "42", "43", "50", "51", "52", "53", "90", "91"};
    return std::find(kUfs.begin(), kUfs.end(), uf) != kUfs.end();
}

std::uint64_t NumeroDe(std::string_view bytes) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
    return v;
}

std::uint64_t DaFrase(const std::string& frase, const std::string& prefixo) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int tamanho = 0;
    HMAC(EVP_sha256(), frase.data(), static_cast<int>(frase.size()),
         reinterpret_cast<const unsigned char*>(prefixo.data()), prefixo.size(), mac.data(),
         &tamanho);
    return NumeroDe({reinterpret_cast<const char*>(mac.data()), tamanho}) % kModulo;
}

std::uint64_t Aleatorio() {
    // Rejection sampling keeps the draw uniform over 0..99999999.
    constexpr std::uint64_t kLimite = UINT64_MAX - UINT64_MAX % kModulo;
    for (;;) {
        std::array<unsigned char, 8> bytes{};
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw Exception("Gerador de números aleatórios indisponível.");
        const std::uint64_t v = NumeroDe({reinterpret_cast<const char*>(bytes.data()), 8});
        if (v < kLimite) return v % kModulo;
    }
}

}  // namespace

ChaveComposta ComporChave(const DadosChave& d) {
    if (!Digitos(d.uf, 2, 2) || !UfValida(d.uf)) throw FalhaComponente(kUfInvalida);
    if (!Digitos(d.ano, 1, 2)) throw FalhaComponente(kAnoInvalido);
    if (!Digitos(d.mes, 1, 2) || std::stoi(d.mes) < 1 || std::stoi(d.mes) > 12)
        throw FalhaComponente(kMesInvalido);
    // 14 digits exactly: CnpjValido alone would also take a formatted or an
    // 8-digit one. It refuses the all-zero CNPJ, whose digits would add up.
    if (!Digitos(d.cnpj, 14, 14) || !CnpjValido(d.cnpj, false))
        throw FalhaComponente(kCnpjInvalido);
    if (d.modelo != "55" && d.modelo != "65") throw FalhaComponente(kModeloInvalido);
    if (!Digitos(d.serie, 1, 3)) throw FalhaComponente(kSerieInvalida);
    if (!Digitos(d.numero, 1, 9) || std::stoul(d.numero) == 0)
        throw FalhaComponente(kNumeroInvalido);
    if (d.tipoEmissao.size() != 1 || d.tipoEmissao.find_first_of("12345679") != 0)
        throw FalhaComponente(kTipoEmissaoInvalido);

    const std::string prefixo = d.uf + Preencher(d.ano, 2) + Preencher(d.mes, 2) + d.cnpj +
                                d.modelo + Preencher(d.serie, 3) + Preencher(d.numero, 9) +
                                d.tipoEmissao;
    std::uint64_t codigo = d.frase.empty() ? Aleatorio() : DaFrase(d.frase, prefixo);
    if (codigo == std::stoull(d.numero)) codigo = (codigo + 1) % kModulo;

    ChaveComposta r;
    r.codigoNumerico = Preencher(std::to_string(codigo), 8);
    const std::string sem = prefixo + r.codigoNumerico;
    r.digitoVerificador = DigitoModulo11(sem);
    r.chave = sem + r.digitoVerificador;
    return r;
}

}  // namespace zel::componente
