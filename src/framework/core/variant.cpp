#include "framework/core/variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

template <class... F>
struct Sobrecarga : F... {
    using F::operator()...;
};
template <class... F>
Sobrecarga(F...) -> Sobrecarga<F...>;

[[noreturn]] void Falha(const std::string& valor, const char* tipo) {
    throw Exception("Não foi possível converter \"" + valor + "\" para " + tipo);
}

// "yyyy-mm-dd[ hh:nn:ss[.f]]" as the database returns dates.
// The digits of t[i, i + n), or -1 when one of them is not a digit.
int Digitos(const std::string& t, std::size_t i, std::size_t n) {
    int v = 0;
    for (std::size_t k = i; k < i + n; ++k) {
        if (t[k] < '0' || t[k] > '9') return -1;
        v = v * 10 + (t[k] - '0');
    }
    return v;
}

bool LerDataSql(const std::string& t, TDateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int n = 0;
    // The server's own forms, "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss[.f...]",
    // read by position; any other text as it always was.
    const bool data = t.size() >= 10 && t[4] == '-' && t[7] == '-' &&
                      (y = Digitos(t, 0, 4)) >= 0 && (mo = Digitos(t, 5, 2)) >= 0 &&
                      (d = Digitos(t, 8, 2)) >= 0;
    if (data && t.size() == 10) {
        n = 3;
    } else if (data && t.size() >= 19 && t[10] == ' ' && t[13] == ':' && t[16] == ':' &&
               (t.size() == 19 || t[19] == '.') && (h = Digitos(t, 11, 2)) >= 0 &&
               (mi = Digitos(t, 14, 2)) >= 0 && (s = Digitos(t, 17, 2)) >= 0) {
        n = 7;
    } else {
        char sep;
        h = mi = s = 0;
        n = std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    }
    if (n != 3 && n != 7) return false;
    if (y == 0 && mo == 0 && d == 0) {  // MySQL's zero date
        out = TDateTime();
        return true;
    }
    int ms = 0;
    const auto dot = t.find('.', 19);
    if (n == 7 && dot != std::string::npos) {
        // Fraction digits after the point, read as milliseconds (rounded).
        double fracao = 0.0, escala = 0.1;
        for (std::size_t i = dot + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            fracao += (t[i] - '0') * escala;
            escala /= 10.0;
        }
        ms = static_cast<int>(std::lround(fracao * 1000.0));
        if (ms > 999) ms = 999;
    }
    out = TDateTime::Encode(y, mo, d, h, mi, s, ms);
    return true;
}

}  // namespace

TipoCampo Variant::Tipo() const {
    return std::visit(Sobrecarga{[](std::monostate) { return TipoCampo::Desconhecido; },
                                 [](std::int64_t) { return TipoCampo::LargeInt; },
                                 [](double) { return TipoCampo::Float; },
                                 [](const std::string&) { return TipoCampo::String; },
                                 [](TDateTime) { return TipoCampo::DateTime; },
                                 [](Currency) { return TipoCampo::Currency; },
                                 [](bool) { return TipoCampo::Boolean; }},
                      v_);
}

std::int64_t Variant::AsInt64() const {
    return std::visit(
        Sobrecarga{[](std::monostate) -> std::int64_t { return 0; },
                   [](std::int64_t v) { return v; },
                   [](double v) { return static_cast<std::int64_t>(std::llround(v)); },
                   [](const std::string& s) {
                       const auto v = LerNumero<std::int64_t>(s);
                       if (!v) Falha(s, "inteiro");
                       return *v;
                   },
                   [](TDateTime v) { return static_cast<std::int64_t>(std::trunc(v.Value())); },
                   [](Currency v) { return static_cast<std::int64_t>(std::llround(v.ToDouble())); },
                   [](bool v) -> std::int64_t { return v ? 1 : 0; }},
        v_);
}

int Variant::AsInteger() const {
    const std::int64_t v = AsInt64();
    if (v < INT32_MIN || v > INT32_MAX) Falha(AsString(), "inteiro de 32 bits");
    return static_cast<int>(v);
}

double Variant::AsFloat() const {
    return std::visit(
        Sobrecarga{[](std::monostate) { return 0.0; },
                   [](std::int64_t v) { return static_cast<double>(v); },
                   [](double v) { return v; },
                   [](const std::string& s) {
                       std::string t = s;
                       for (char& c : t)
                           if (c == ',') c = '.';
                       const auto v = LerNumero<double>(t);
                       if (!v) Falha(s, "número");
                       return *v;
                   },
                   [](TDateTime v) { return v.Value(); }, [](Currency v) { return v.ToDouble(); },
                   [](bool v) { return v ? 1.0 : 0.0; }},
        v_);
}

std::string Variant::AsString() const {
    return std::visit(
        Sobrecarga{[](std::monostate) { return std::string(); },
                   [](std::int64_t v) { return std::to_string(v); },
                   [](double v) { return TextoDouble(v); }, [](const std::string& s) { return s; },
                   [](TDateTime v) {
                       const auto p = v.Decode();
                       return p.hour || p.minute || p.second || p.millisecond
                                  ? v.FormatIsoDateTime()
                                  : v.FormatIsoDate();
                   },
                   [](Currency v) { return v.ToString(); },
                   [](bool v) { return std::string(v ? "True" : "False"); }},
        v_);
}

Currency Variant::AsCurrency() const {
    return std::visit(Sobrecarga{[](std::monostate) { return Currency(); },
                                 [](std::int64_t v) { return Currency::FromInteger(v); },
                                 [](double v) { return Currency::FromDouble(v); },
                                 [](const std::string& s) { return Currency::Parse(s); },
                                 [](TDateTime v) { return Currency::FromDouble(v.Value()); },
                                 [](Currency v) { return v; },
                                 [](bool v) { return Currency::FromInteger(v ? 1 : 0); }},
                      v_);
}

TDateTime Variant::AsDateTime() const {
    return std::visit(Sobrecarga{[](std::monostate) { return TDateTime(); },
                                 [](std::int64_t v) { return TDateTime(static_cast<double>(v)); },
                                 [](double v) { return TDateTime(v); },
                                 [](const std::string& s) {
                                     TDateTime out;
                                     if (Aparar(s).empty()) return out;
                                     if (!LerDataSql(std::string(Aparar(s)), out)) Falha(s, "data");
                                     return out;
                                 },
                                 [](TDateTime v) { return v; },
                                 [](Currency v) { return TDateTime(v.ToDouble()); },
                                 [](bool v) { return TDateTime(v ? 1.0 : 0.0); }},
                      v_);
}

bool Variant::AsBoolean() const {
    return std::visit(
        Sobrecarga{[](std::monostate) { return false; }, [](std::int64_t v) { return v != 0; },
                   [](double v) { return v != 0.0; },
                   [](const std::string& s) {
                       const std::string_view t = Aparar(s);
                       if (t == "1" || t == "True" || t == "true" || t == "TRUE") return true;
                       if (t == "0" || t == "False" || t == "false" || t == "FALSE" || t.empty())
                           return false;
                       Falha(s, "lógico");
                   },
                   [](TDateTime v) { return !v.IsZero(); }, [](Currency v) { return v.Raw() != 0; },
                   [](bool v) { return v; }},
        v_);
}

}  // namespace zel
