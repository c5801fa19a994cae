#include "emission/componente/chave_acesso.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "emission/componente/codigos.h"

namespace zel::componente {

namespace {

constexpr std::uint64_t kModulo = 100000000;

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

Codigo CodigoDoCampo(CampoChaveInvalido campo) {
    switch (campo) {
        case CampoChaveInvalido::Uf:
            return kUfInvalida;
        case CampoChaveInvalido::Ano:
            return kAnoInvalido;
        case CampoChaveInvalido::Mes:
            return kMesInvalido;
        case CampoChaveInvalido::Cnpj:
            return kCnpjInvalido;
        case CampoChaveInvalido::Modelo:
            return kModeloInvalido;
        case CampoChaveInvalido::Serie:
            return kSerieInvalida;
        case CampoChaveInvalido::Numero:
            return kNumeroInvalido;
        case CampoChaveInvalido::TipoEmissao:
        case CampoChaveInvalido::Nenhum:
            break;
    }
    return kTipoEmissaoInvalido;
}

}  // namespace

ChaveComposta ComporChave(const DadosChave& d) {
    const CampoChaveInvalido invalido = PrimeiroCampoInvalido(d.campos);
    if (invalido != CampoChaveInvalido::Nenhum) throw FalhaComponente(CodigoDoCampo(invalido));

    const std::string prefixo = PrefixoChave(d.campos);
    std::uint64_t codigo = d.frase.empty() ? Aleatorio() : DaFrase(d.frase, prefixo);
    if (codigo == std::stoull(d.campos.numero)) codigo = (codigo + 1) % kModulo;

    ChaveComposta r;
    const std::string numero = std::to_string(codigo);
    r.codigoNumerico = std::string(8 - numero.size(), '0') + numero;
    r.chave = ComporChaveAcesso(prefixo, r.codigoNumerico);
    r.digitoVerificador = std::string(ParteDaChave(r.chave, ParteChave::Digito));
    return r;
}

}  // namespace zel::componente
