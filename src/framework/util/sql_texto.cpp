/*
 * Turns dates, doubles and Currency amounts into fixed text for SQL and display, and maps branch
 * ids to one-character marks. ValorSql and ValorFormatado both go through Arredondar, which rounds
 * a decimal digit string rather than the double. ValorFormatado then adds separators with
 * AgruparMilhares, and Aspas optionally wraps the date texts in double quotes.
 */
#include "framework/util/sql_texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/core/errors.h"

namespace zel {
namespace {

std::string Aspas(std::string texto, bool comAspas) {
    return comAspas ? "\"" + texto + "\"" : texto;
}

// The value with exactly `casas` decimals, rounded half away from zero on
// the exact decimal expansion of the double. Never touches the process
// locale. Returns the digits of the magnitude and whether it is negative.
struct Decimal {
    std::string inteiro;
    std::string fracao;
    bool negativo = false;
};

Decimal Arredondar(double valor, int casas) {
    Decimal d;
    if (!std::isfinite(valor)) throw Exception("Valor numérico inválido");
    d.negativo = std::signbit(valor);
    // A double's exact expansion has at most 1074 decimals and 309 integer digits.
    char buf[1500];
    // Fixed form with precision 1074 writes every digit of the magnitude. So 2.675, whose double
    // is 2.67499999..., keeps '4' as its third decimal and rounds to 2.67.
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed, 1074);
    std::string texto(buf, r.ptr);
    const auto ponto = texto.find('.');
    std::string digitos =
        texto.substr(0, ponto) + texto.substr(ponto + 1, static_cast<std::size_t>(casas));
    // The digit after the kept decimals always exists, since the expansion has 1074 decimals.
    // Because the expansion is exact, a digit of 5 or more means at least half a unit, and working
    // on the magnitude sends ties away from zero.
    const bool sobe = texto[ponto + 1 + static_cast<std::size_t>(casas)] >= '5';
    if (sobe) {
        // The carry turns trailing nines into zeros: 99.996 gives 9999, every digit becomes 0, and
        // a leading 1 is inserted, so inteiro is 100 and fracao is 00.
        int i = static_cast<int>(digitos.size()) - 1;
        for (; i >= 0 && digitos[static_cast<std::size_t>(i)] == '9'; --i)
            digitos[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            digitos.insert(digitos.begin(), '1');
        else
            ++digitos[static_cast<std::size_t>(i)];
    }
    d.inteiro = digitos.substr(0, digitos.size() - static_cast<std::size_t>(casas));
    d.fracao = digitos.substr(digitos.size() - static_cast<std::size_t>(casas));
    if (d.inteiro.find_first_not_of('0') == std::string::npos &&
        d.fracao.find_first_not_of('0') == std::string::npos)
        d.negativo = false;  // no "-0.00"
    return d;
}

// Puts a separator before each group of three digits counted from the right: for 1234567 (n = 7)
// it lands before indexes 1 and 4, giving 1.234.567.
std::string AgruparMilhares(const std::string& inteiro, char separador) {
    std::string out;
    const std::size_t n = inteiro.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separador;
        out += inteiro[i];
    }
    return out;
}

}  // namespace

std::string DataSql(TDateTime data, bool comAspas) {
    return Aspas(data.FormatIsoDate(), comAspas);
}

std::string DataHoraSql(TDateTime dataHora, bool comAspas) {
    return Aspas(dataHora.FormatIsoDateTime(), comAspas);
}

std::string DataCompacta(TDateTime data, bool comAspas) {
    const TDateTime::Parts p = data.Decode();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", p.year, p.month, p.day);
    return Aspas(buf, comAspas);
}

std::string ValorSql(double valor) {
    const Decimal d = Arredondar(valor, 2);
    return (d.negativo ? "-" : "") + d.inteiro + "." + d.fracao;
}

std::string MoedaSql(Currency valor) {
    return valor.ToString();
}

std::string ValorFormatado(double valor, bool negativoEntreParenteses) {
    const Decimal d = Arredondar(valor, 2);
    const std::string corpo = AgruparMilhares(d.inteiro, '.') + "," + d.fracao;
    if (!d.negativo) return corpo;
    return negativoEntreParenteses ? "(" + corpo + ")" : "-" + corpo;
}

Currency ArredondarCentavos(Currency valor) {
    // Ten-thousandths to cents: divide by 100 rounding half to even.
    const std::int64_t raw = valor.Raw();
    std::int64_t q = raw / 100;
    const std::int64_t resto = raw % 100;  // same sign as raw
    const std::int64_t dobro = resto < 0 ? -2 * resto : 2 * resto;
    // Only a remainder of exactly half looks at parity. Raw 12350 gives q 123, which is odd, so it
    // moves to 124. Raw -12250 gives q -122, which is even, so it stays. A larger remainder always
    // moves away from zero.
    if (dobro > 100 || (dobro == 100 && q % 2 != 0)) q += raw < 0 ? -1 : 1;
    return Currency::FromRaw(q * 100);
}

std::string MarcaLojasLeram(int filialId) {
    static constexpr std::string_view kSimbolos = "@#$&+-!()={}[]<>;:";
    // Each range maps onto consecutive characters: 10 is A, 35 is Z, 36 is @, 53 is :, 54 is a and
    // 79 is z.
    if (filialId == 1) return "*";
    if (filialId >= 2 && filialId <= 9) return std::string(1, static_cast<char>('0' + filialId));
    if (filialId >= 10 && filialId <= 35)
        return std::string(1, static_cast<char>('A' + filialId - 10));
    if (filialId >= 36 && filialId <= 53)
        return std::string(1, kSimbolos[static_cast<std::size_t>(filialId - 36)]);
    if (filialId >= 54 && filialId <= 79)
        return std::string(1, static_cast<char>('a' + filialId - 54));
    throw Exception("O filial_id " + std::to_string(filialId) +
                    " não pode ser convertido para um \"lojas_leram\" válido");
}

}  // namespace zel
