#include "nfce_xml/formatacao_nfe.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/errors.h"

namespace zel {

namespace {

constexpr std::uint64_t kPotencias10[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000ULL};

__extension__ typedef unsigned __int128 u128;

// |valor| * 10^casas rounded half away from zero, computed exactly from the
// double's binary form (mantissa * 2^expoente). Answers false when the
// result does not fit 64 bits.
bool Escalar(double valor, int casas, std::uint64_t& resultado) {
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(valor));
    const int expoenteBruto = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((1ULL << 52) - 1);
    int expoente;
    if (expoenteBruto == 0) {
        expoente = -1074;  // subnormal
    } else {
        mantissa |= 1ULL << 52;
        expoente = expoenteBruto - 1075;
    }
    const u128 numerador = static_cast<u128>(mantissa) * kPotencias10[casas];  // < 2^87
    if (expoente >= 0) {
        if (expoente > 40) return false;
        const u128 r = numerador << expoente;
        if (r > std::numeric_limits<std::uint64_t>::max()) return false;
        resultado = static_cast<std::uint64_t>(r);
        return true;
    }
    const int k = -expoente;
    if (k >= 100) {  // the value is below 2^-13 * 10^-casas scaled: under one half
        resultado = 0;
        return true;
    }
    const u128 um = static_cast<u128>(1) << k;
    u128 q = numerador >> k;
    const u128 resto = numerador & (um - 1);
    if (resto >= (um >> 1)) ++q;  // a tie goes away from zero
    if (q > std::numeric_limits<std::uint64_t>::max()) return false;
    resultado = static_cast<std::uint64_t>(q);
    return true;
}

void AcrescentarEscalado(std::string& destino, bool negativo, std::uint64_t escalado, int casas) {
    if (negativo && escalado != 0) destino.push_back('-');
    const std::uint64_t inteiro = escalado / kPotencias10[casas];
    const std::uint64_t fracao = escalado % kPotencias10[casas];
    char buf[24];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, inteiro);
    (void)ec;
    destino.append(buf, fim);
    if (casas == 0) return;
    destino.push_back('.');
    char dec[16];
    std::uint64_t f = fracao;
    for (int i = casas - 1; i >= 0; --i) {
        dec[i] = static_cast<char>('0' + f % 10);
        f /= 10;
    }
    destino.append(dec, static_cast<std::size_t>(casas));
}

}  // namespace

void AcrescentarDecimal(std::string& destino, double valor, int casas) {
    if (casas < 0 || casas > 10) throw Exception("Número de casas decimais inválido.");
    if (!std::isfinite(valor)) throw Exception("Valor numérico inválido para o XML.");
    std::uint64_t escalado = 0;
    if (!Escalar(valor, casas, escalado)) throw Exception("Valor numérico fora do limite do XML.");
    AcrescentarEscalado(destino, std::signbit(valor), escalado, casas);
}

std::string FormatarDecimal(double valor, int casas) {
    std::string r;
    AcrescentarDecimal(r, valor, casas);
    return r;
}

std::string FormatarInteiroDecimal(std::int64_t valor, int casas) {
    if (casas < 0 || casas > 10) throw Exception("Número de casas decimais inválido.");
    std::string r;
    const bool negativo = valor < 0;
    const std::uint64_t magnitude =
        negativo ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    AcrescentarEscalado(r, negativo, magnitude, 0);
    if (casas > 0) {
        r.push_back('.');
        r.append(static_cast<std::size_t>(casas), '0');
    }
    return r;
}

}  // namespace zel
