#include "framework/core/datetime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "framework/core/errors.h"
#include "framework/core/numeros.h"

namespace zel {
namespace {

using namespace std::chrono;

constexpr double kMsPerDay = 86400000.0;
// Years whose instants the system clock can hold, with a margin for the zone.
constexpr int kMenorAnoComZona = 1678;
constexpr int kMaiorAnoComZona = 2261;

// Whether an instant (seconds since 1970, UTC) lies in those years.
bool InstanteNoRelogio(std::int64_t segundos) {
    const auto inicio = sys_seconds{sys_days{year{kMenorAnoComZona} / January / 1}};
    const auto fim = sys_seconds{sys_days{year{kMaiorAnoComZona + 1} / January / 1}};
    return segundos >= inicio.time_since_epoch().count() &&
           segundos < fim.time_since_epoch().count();
}
const sys_days kEpoch = sys_days{year{1899} / December / 30};

bool ValidTime(int h, int mi, int s, int ms) {
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60 && ms >= 0 && ms < 1000;
}

int ParseInt(const std::string& t, std::size_t pos, std::size_t len, bool& ok) {
    if (pos + len > t.size()) {
        ok = false;
        return 0;
    }
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (t[i] < '0' || t[i] > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

}  // namespace

TDateTime TDateTime::Encode(int y, int mo, int d, int h, int mi, int s, int ms) {
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || !ValidTime(h, mi, s, ms)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Data ou hora inválida: %04d-%02d-%02d %02d:%02d:%02d.%03d",
                      y, mo, d, h, mi, s, ms);
        throw Exception(buf);
    }
    const double days = static_cast<double>((sys_days{ymd} - kEpoch).count());
    const double frac = ((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms;
    // Before the epoch the fraction still counts forward in the day, as the suite does.
    return TDateTime(days >= 0 ? days + frac / kMsPerDay : days - frac / kMsPerDay);
}

TDateTime TDateTime::FromParts(const Parts& p) {
    return Encode(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

TDateTime::Parts TDateTime::Decode() const {
    double whole = std::trunc(days_);
    long long ms = std::llround(std::fabs(days_ - whole) * kMsPerDay);
    if (ms >= static_cast<long long>(kMsPerDay)) {  // rounding reached the next day
        ms -= static_cast<long long>(kMsPerDay);
        whole += days_ >= 0 ? 1 : -1;
    }
    year_month_day ymd{kEpoch + days{static_cast<long long>(whole)}};
    Parts p;
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

TDateTime TDateTime::DateOnly() const {
    return TDateTime(std::trunc(days_));
}

TDateTime TDateTime::FromSysTime(system_clock::time_point tp, bool local) {
    const auto ms = time_point_cast<milliseconds>(tp);
    const std::time_t secs = system_clock::to_time_t(tp);
    std::tm tm{};
    if (local) {
        localtime_r(&secs, &tm);
    } else {
        gmtime_r(&secs, &tm);
    }
    long long msPart = (ms.time_since_epoch().count() % 1000 + 1000) % 1000;
    return Encode(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(msPart));
}

namespace {

// The local wall time as seconds since 1970 (time_t has room for every year
// the suite writes; the nanosecond system clock does not).
std::time_t SegundosLocais(const TDateTime::Parts& p) {
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_isdst = -1;
    return mktime(&tm);
}

// Offset from UTC of the local zone at `segundos`, in seconds.
long DeslocamentoEm(std::time_t segundos) {
    std::tm tm{};
    localtime_r(&segundos, &tm);
    return tm.tm_gmtoff;
}

}  // namespace

system_clock::time_point TDateTime::LocalToSysTime() const {
    const Parts p = Decode();
    const std::time_t secs = SegundosLocais(p);
    const auto limite = duration_cast<seconds>(system_clock::duration::max()).count() - 1;
    if (secs > limite || secs < -limite)
        throw Exception(FormatIsoDateTime() + ": data fora do intervalo do relógio do sistema");
    return system_clock::from_time_t(secs) + milliseconds(p.millisecond);
}

int TDateTime::LocalUtcOffsetMinutes() const {
    return static_cast<int>(DeslocamentoEm(SegundosLocais(Decode())) / 60);
}

std::string TDateTime::FormatIsoDate() const {
    const Parts p = Decode();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}

namespace {

// "yyyy-mm-dd<separador>hh:nn:ss", the date and time forms of the database
// and of XML without a zone.
std::string DataEHora(const TDateTime::Parts& p, char separador) {
    std::string s;
    s.reserve(19);
    AcrescentarComZeros(s, p.year, 4);
    s += '-';
    AcrescentarComZeros(s, p.month, 2);
    s += '-';
    AcrescentarComZeros(s, p.day, 2);
    s += separador;
    AcrescentarComZeros(s, p.hour, 2);
    s += ':';
    AcrescentarComZeros(s, p.minute, 2);
    s += ':';
    AcrescentarComZeros(s, p.second, 2);
    return s;
}

}  // namespace

std::string TDateTime::FormatIsoDateTime() const {
    return DataEHora(Decode(), ' ');
}

std::string TDateTime::FormatXsdSemFuso() const {
    return DataEHora(Decode(), 'T');
}

std::string TDateTime::FormatXsdLocal() const {
    const Parts p = Decode();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.millisecond);
    std::string out = buf;
    const std::time_t segundos = SegundosLocais(p);
    const long deslocamento = DeslocamentoEm(segundos);
    // Without a zone the text reads back as this very local time: so it is
    // written for local mean time (before 1914 here), whose offset has
    // seconds that hh:mm would drop, and for instants a zoned text may not
    // name (ParseXsdToLocal).
    if (deslocamento % 60 != 0 || !InstanteNoRelogio(segundos)) return out;
    const int off = static_cast<int>(deslocamento / 60);
    if (off == 0) return out + "Z";
    const int a = off < 0 ? -off : off;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', a / 60, a % 60);
    return out + buf;
}

TDateTime TDateTime::ParseXsdToLocal(const std::string& text) {
    // yyyy-mm-ddThh:nn:ss[.f...][Z|(+|-)hh:mm]
    bool ok = true;
    const int y = ParseInt(text, 0, 4, ok), mo = ParseInt(text, 5, 2, ok),
              d = ParseInt(text, 8, 2, ok);
    const int h = ParseInt(text, 11, 2, ok), mi = ParseInt(text, 14, 2, ok),
              s = ParseInt(text, 17, 2, ok);
    if (!ok || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        throw Exception("\"" + text + "\" não é uma data e hora XML válida");
    }
    std::size_t pos = 19;
    int ms = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 3) ms = ms * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) throw Exception("\"" + text + "\" não é uma data e hora XML válida");
        for (int i = digits; i < 3; ++i) ms *= 10;
    }
    const TDateTime wall = Encode(y, mo, d, h, mi, s, ms);
    if (pos == text.size()) return wall;  // no zone: already local
    int offset = 0;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        offset = 0;
    } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() &&
               text[pos + 3] == ':') {
        const int oh = ParseInt(text, pos + 1, 2, ok), om = ParseInt(text, pos + 4, 2, ok);
        // XML Schema zones run from -14:00 to +14:00.
        if (!ok || om > 59 || oh * 60 + om > 14 * 60)
            throw Exception("\"" + text + "\" não é uma data e hora XML válida");
        offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
    } else {
        throw Exception("\"" + text + "\" não é uma data e hora XML válida");
    }
    // wall - offset = UTC instant; then to local wall clock.
    const auto utcDays =
        sys_days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    const auto instant =
        utcDays + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms} - minutes{offset};
    // The system clock counts nanoseconds in 64 bits: outside these years the
    // conversion would wrap around to another century.
    if (!InstanteNoRelogio(floor<seconds>(instant).time_since_epoch().count())) {
        throw Exception("\"" + text + "\": data fora do intervalo aceito (anos " +
                        std::to_string(kMenorAnoComZona) + " a " +
                        std::to_string(kMaiorAnoComZona) + ")");
    }
    return FromSysTime(time_point_cast<system_clock::duration>(instant), true);
}

TDateTime TDateTime::ParseDiaMesAno(const std::string& text) {
    // d/m/yyyy with one or two digits for day and month.
    int parts[3] = {0, 0, 0};
    int idx = 0, digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            parts[idx] = parts[idx] * 10 + (c - '0');
            if (++digits > 4) idx = 3;
        } else if (c == '/' && idx < 2 && digits > 0) {
            ++idx;
            digits = 0;
        } else {
            idx = 3;
        }
        if (idx > 2) break;
    }
    if (idx != 2 || digits == 0) throw Exception("\"" + text + "\" não é uma data válida");
    int y = parts[2];
    if (digits <= 2) y += 2000;
    return Encode(y, parts[1], parts[0]);
}

}  // namespace zel
